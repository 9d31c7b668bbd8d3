// SPDX-License-Identifier: MIT
// The program's window on screens of several device pixels per logical pixel, whole and
// fractional. Runs once a ratio, each in its own test process with QT_SCALE_FACTOR and
// PIXLAND_EXPECT_RATIO set to it (see tests/CMakeLists.txt); in the ordinary run, where no ratio
// is asked for, it is skipped.

#include "app/main_window.h"
#include "graphics/stretch.h"
#include "qt/device_pixels.h"
#include "qt/qimage_conversion.h"
#include "window/window_test.h"

#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace {

TEST(DeviceAxis, GivesEachLogicalPixelTheDevicePixelsBetweenItsRoundedEdges)
{
    const struct {
        double Ratio;
        std::vector<int> Spans; // device pixels of logical pixels 0, 1, 2, ...
    } Cases[] = {
        {1, {1, 1, 1}}, {1.25, {1, 2, 1, 1, 1, 2, 1, 1}}, {1.5, {2, 1, 2, 1}}, {1.75, {2, 2, 1, 2}}, {2, {2, 2, 2}},
        {3, {3, 3}},    {1.1, {1, 1, 1, 1, 2}}, // 1.1 is not exact in binary; the edges are at 1, 2, 3, 4, 6
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << Case.Ratio);
        const TDeviceAxis Axis(static_cast<int>(Case.Spans.size()), Case.Ratio);
        std::vector<int> Shown;
        for (int Logical = 0; Logical < static_cast<int>(Case.Spans.size()); ++Logical)
            Shown.insert(Shown.end(), static_cast<std::size_t>(Case.Spans[static_cast<std::size_t>(Logical)]), Logical);
        ASSERT_EQ(Axis.DeviceSize(), static_cast<int>(Shown.size()));
        for (int Device = 0; Device < Axis.DeviceSize(); ++Device)
            EXPECT_EQ(Axis.LogicalIndex(Device), Shown[static_cast<std::size_t>(Device)]) << "device pixel " << Device;
        EXPECT_EQ(Axis.LogicalIndex(Axis.DeviceSize() + 3), static_cast<int>(Case.Spans.size()) - 1)
            << "past the end: the last logical pixel";
    }
}

class HighDpi : public WindowTest {
protected:
    void SetUp() override
    {
        const char* const Expected = std::getenv("PIXLAND_EXPECT_RATIO");
        if (!Expected) GTEST_SKIP() << "needs a device pixel ratio (QT_SCALE_FACTOR and PIXLAND_EXPECT_RATIO)";
        WindowTest::SetUp();
        App.CreateForm(Draw2D);
        Driver.Show(*Draw2D);
        // Qt keeps a scale factor such as 1.1 to a few binary places (1.0999908...).
        ASSERT_NEAR(Window().devicePixelRatioF(), std::atof(Expected), 1e-4);
    }

    QWidget& Window() const { return WindowSystem.FormWindow(*Draw2D); }

    // Device pixels of the client area that do not show the colour of the surface pixel they
    // stand for: device pixel -> logical pixel -> surface pixel by the stretch rule.
    int WrongDevicePixels() const
    {
        return ::WrongDevicePixels(
            Window(), Stretched(*Draw2D->Image1->Picture(), Draw2D->ClientWidth(), Draw2D->ClientHeight()));
    }
};

TEST_F(HighDpi, KeepsItsSizesInLogicalPixels)
{
    // The frame keeps its size, and its place where the screen, smaller in logical pixels at the
    // larger ratios, holds it; else it starts on the screen all the same.
    const QRect Frame = Window().frameGeometry();
    const QRect Screen = Window().screen()->availableGeometry();
    EXPECT_EQ(Frame.size(), QSize(278, 302));
    if (Screen.contains(QRect(167, 44, 278, 302)))
        EXPECT_EQ(Frame.topLeft(), QPoint(167, 44));
    else
        EXPECT_TRUE(Screen.contains(Frame.topLeft())) << Frame.x() << "," << Frame.y();
    EXPECT_EQ(QSize(Draw2D->ClientWidth(), Draw2D->ClientHeight()), Window().size());
    EXPECT_EQ(Draw2D->Image1->Picture()->Width(), 270) << "the surface keeps its size in logical pixels";
}

TEST_F(HighDpi, ShowsEveryDevicePixelInTheColourOfItsSurfacePixel)
{
    EXPECT_EQ(WrongDevicePixels(), 0) << "in the greeting";
    Driver.Click(*Draw2D->Image1);
    EXPECT_EQ(WrongDevicePixels(), 0) << "in the figure";
    // Rows and columns are both repeated and dropped, and the client's edges fall between
    // device pixels at the fractional ratios.
    Driver.ResizeClient(*Draw2D, 251, 301);
    EXPECT_EQ(WrongDevicePixels(), 0) << "in the figure stretched over another size";
}

} // namespace
