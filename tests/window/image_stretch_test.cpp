// SPDX-License-Identifier: MIT
// The image control's Stretch: True stretches the picture over the whole control, False shows it
// at its own size from the top left and the rest of the control in the form's colour. Runs in the
// ordinary window tests and again at every device pixel ratio of the high-DPI runs.

#include "components/form.h"
#include "components/image.h"
#include "graphics/stretch.h"
#include "window/window_test.h"

#include <string>

namespace {

// A 60 x 50 window whose OnCreate draws a picture of the image's size then, on a green form.
template <bool Stretch>
class TStretchForm : public TForm {
public:
    std::string ClassName() const override { return "TStretchForm"; }
    std::string_view FormResource() const override { return FDescription; }
    TPublishedMembers Published() override
    {
        TPublishedMembers Members;
        Members.Fields["Image1"] = [this](TComponent& Component) {
            Image1 = dynamic_cast<TImage*>(&Component);
            return Image1 != nullptr;
        };
        Members.Methods["Draw"] = [this](TObject*) {
            // A diagonal and a box, so that a repeated, dropped or shifted row or column shows.
            TCanvas& Canvas = Image1->Canvas();
            Canvas.Pen.Color = clRed;
            Canvas.MoveTo(0, 0);
            Canvas.LineTo(60, 50);
            Canvas.Pen.Color = clBlack;
            Canvas.Brush.Color = clBlue;
            Canvas.Rectangle(40, 5, 58, 45);
        };
        return Members;
    }

    TImage* Image1 = nullptr;

private:
    const std::string FDescription = std::string("StretchForm : TStretchForm {\n"
                                                 "    Width = 60\n"
                                                 "    Height = 50\n"
                                                 "    Color = clGreen\n"
                                                 "    OnCreate = Draw\n"
                                                 "    Image1 : TImage {\n"
                                                 "        Width = 60\n"
                                                 "        Height = 50\n"
                                                 "        Align = alClient\n"
                                                 "        Stretch = ") +
                                     (Stretch ? "True" : "False") +
                                     "\n"
                                     "    }\n"
                                     "}\n";
};

// What the client area shows of Picture when it has Width x Height pixels and does not stretch.
TBitmap Unstretched(const TBitmap& Picture, int Width, int Height)
{
    TBitmap View(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            View.SetPixel(X, Y,
                          X < Picture.Width() && Y < Picture.Height() ? Picture.Pixel(X, Y) : ColorToPixel(clGreen));
    return View;
}

class ImageStretch : public WindowTest {
protected:
    template <bool Stretch>
    void ExpectEveryClientSizeShown()
    {
        TStretchForm<Stretch>* Form = nullptr;
        App.CreateForm(Form);
        Driver.Show(*Form);
        const TBitmap Picture = *Form->Image1->Picture();
        ASSERT_EQ(Picture.Width(), 60);
        ASSERT_EQ(Picture.Height(), 50);
        // Equal, wider and lower, narrower and higher, larger: the picture is cut, or leaves
        // room on the right, below, or both.
        const QSize Sizes[] = {{60, 50}, {97, 31}, {23, 71}, {130, 110}};
        for (const QSize Size : Sizes) {
            SCOPED_TRACE(testing::Message() << (Stretch ? "stretched" : "unstretched") << " over " << Size.width()
                                            << " x " << Size.height());
            Driver.ResizeClient(*Form, Size.width(), Size.height());
            const TBitmap Expected = Stretch ? Stretched(Picture, Size.width(), Size.height())
                                             : Unstretched(Picture, Size.width(), Size.height());
            EXPECT_EQ(WrongDevicePixels(WindowSystem.FormWindow(*Form), Expected), 0);
        }
        EXPECT_EQ(*Form->Image1->Picture(), Picture) << "showing changes no surface pixel";
    }
};

TEST_F(ImageStretch, TrueStretchesThePictureOverTheWholeControl)
{
    ExpectEveryClientSizeShown<true>();
}

TEST_F(ImageStretch, FalseShowsThePictureAtItsSizeFromTheTopLeftOnTheFormsColour)
{
    ExpectEveryClientSizeShown<false>();
}

} // namespace
