/*
 * Owns the form, forwards resizes and clicks to it, and runs its handlers through Handle, so that
 * an Exception becomes an entry in FErrors.
 */
#include "headless_host.h"

#include "exceptions.h"
#include "float_env.h"
#include "form_reader.h"
#include "form_resource.h"
#include "stretch.h"

namespace {

constexpr int DesignClientWidth = 270;
constexpr int DesignClientHeight = 275;

} // namespace

THeadlessHost::THeadlessHost() : FForm(std::make_unique<TDraw2D>())
{
    Draw2D = FForm.get();
    ReadForm(*FForm, FForm->FormResource(), Draw2DFormResourceName);
    Handle([this] { FForm->DoCreate(); });
    // Set last, so the design size holds whatever the form data or the create handler chose, even
    // when that handler failed.
    FForm->SetClientSize(DesignClientWidth, DesignClientHeight);
}

void THeadlessHost::Resize(int ClientWidth, int ClientHeight)
{
    FForm->SetClientSize(ClientWidth, ClientHeight);
}

void THeadlessHost::Click()
{
    Handle([this] { FForm->Image1->Click(); });
}

const TBitmap& THeadlessHost::Surface() const
{
    // Static, so the returned reference stays valid when the image has no picture.
    static const TBitmap None;
    const TBitmap* Picture = FForm->Image1->Picture();
    return Picture ? *Picture : None;
}

TBitmap THeadlessHost::View() const
{
    return Stretched(Surface(), FForm->ClientWidth(), FForm->ClientHeight());
}

template <class F>
void THeadlessHost::Handle(F&& Handler)
{
    try {
        Handler();
    } catch (const Exception& Error) {
        FErrors.push_back(Error.Message());
        // The failed handler may have left the floating-point state changed; the next one starts
        // from the usual settings.
        SetFloatEnvironment();
    }
}
