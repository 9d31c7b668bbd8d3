// SPDX-License-Identifier: MIT
#include "app/draw2d.h"

#include "app/form_resource.h"
#include "app/main_icon_resource.h"
#include "figure/triangle_figure.h"
#include "system/resources.h"

// Connects the window's form description to its code and forwards drawing to the figure and
// mapping functions. Published supplies the callbacks, keyed by name, that bind the image and run
// the handlers. The image must be bound before a handler or a mapping call that uses it runs,
// since they dereference Image1 unchecked.
TDraw2D* Draw2D = nullptr;

TPublishedMembers TDraw2D::Published()
{
    TPublishedMembers Members;
    Members.Fields["Image1"] = [this](TComponent& Component) {
        // A component of another type casts to null, and the false returned below reports the
        // mismatch.
        Image1 = dynamic_cast<TImage*>(&Component);
        return Image1 != nullptr;
    };
    // The handlers capture this, so they must not be called after the form is destroyed.
    Members.Methods["Click"] = [this](TObject* Sender) { Click(Sender); };
    Members.Methods["Triangle"] = [this](TObject* Sender) { Triangle(Sender); };
    return Members;
}

std::string_view TDraw2D::FormResource() const
{
    return Draw2DFormResource;
}

std::string TDraw2D::FormResourceName() const
{
    return std::string(Draw2DFormResourceName);
}

void TDraw2D::Click(TObject*)
{
    constexpr const char* Greeting = "Click on me!";
    Image1->Canvas().TextOut(100, 100, Greeting);
    // A screen reader hears what the image shows; every click then describes its figure.
    Image1->SetAccessibleName("Drawing area");
    Image1->SetAccessibleDescription(Greeting);
}

void TDraw2D::Triangle(TObject*)
{
    figure::Triangle(*this, *Image1);
}

void TDraw2D::SetUserWindow(double XMin, double XMax, double YMin, double YMax)
{
    usercoords::SetUserWindow(*Image1, XMin, XMax, YMin, YMax);
}

int TDraw2D::UserToScreenX(double X) const
{
    // No image is passed: the result rests on the mapping set beforehand, not on Image1's present
    // size.
    return usercoords::UserToScreenX(X);
}

int TDraw2D::UserToScreenY(double Y) const
{
    return usercoords::UserToScreenY(Y);
}

void TDraw2D::DrawUserLine(TUserPoint P1, TUserPoint P2, TColor AColor)
{
    usercoords::DrawUserLine(*Image1, P1, P2, AColor);
}

void TDraw2D::DrawHorzLine(double X1, double X2, double Y, TColor AColor)
{
    usercoords::DrawHorzLine(*Image1, X1, X2, Y, AColor);
}

void TDraw2D::DrawVertLine(double Y1, double Y2, double X, TColor AColor)
{
    usercoords::DrawVertLine(*Image1, Y1, Y2, X, AColor);
}
