// The program's window on a screen of two device pixels per logical pixel. Runs in its own test
// process with QT_SCALE_FACTOR=2 and TRIANGLE_EXPECT_RATIO=2 (see tests/CMakeLists.txt); in the
// ordinary run, at one device pixel per pixel, it has nothing to show and is skipped.

#include "qt/bitmap_image.h"
#include "app/main_window.h"
#include "graphics/stretch.h"
#include "window/window_test.h"

#include <QWidget>

#include <cstdlib>

namespace {

class HighDpi : public WindowTest {
protected:
    void SetUp() override
    {
        const char* const Expected = std::getenv("TRIANGLE_EXPECT_RATIO");
        if (!Expected) GTEST_SKIP() << "needs a device pixel ratio of 2 (QT_SCALE_FACTOR=2)";
        WindowTest::SetUp();
        App.CreateForm(Draw2D);
        Driver.Show(*Draw2D);
        ASSERT_EQ(Window().devicePixelRatioF(), std::atof(Expected));
    }

    QWidget& Window() const { return WindowSystem.FormWindow(*Draw2D); }
};

TEST_F(HighDpi, KeepsItsSizesInLogicalPixels)
{
    EXPECT_EQ(Window().frameGeometry(), QRect(167, 44, 278, 302));
    EXPECT_EQ(QSize(Draw2D->ClientWidth(), Draw2D->ClientHeight()), Window().size());
    EXPECT_EQ(Draw2D->Image1->Picture()->Width(), 270) << "the surface keeps its size in logical pixels";
}

TEST_F(HighDpi, ShowsEverySurfacePixelAsACrispBlock)
{
    Driver.Click(*Draw2D->Image1);
    const int Width = Draw2D->ClientWidth(), Height = Draw2D->ClientHeight();
    const TBitmap Logical = Stretched(*Draw2D->Image1->Picture(), Width, Height);
    const TBitmap Device = BitmapFromImage(Window().grab().toImage());
    ASSERT_EQ(Device.Width(), 2 * Width);
    ASSERT_EQ(Device.Height(), 2 * Height);
    int Wrong = 0;
    for (int Y = 0; Y < Device.Height(); ++Y)
        for (int X = 0; X < Device.Width(); ++X)
            Wrong += Device.Pixel(X, Y) != Logical.Pixel(X / 2, Y / 2) ? 1 : 0;
    EXPECT_EQ(Wrong, 0) << "device pixels that are not their logical pixel's colour";
}

} // namespace
