// SPDX-License-Identifier: MIT
#include "components/image.h"
#include "support/recording_tracer.h"
#include "usercoords/program_mapping.h"
#include "usercoords/user_lines.h"

#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace usercoords;

// Both axes share one user window: x scales by 270/110 and y, which grows upward, by 275/110, with
// fractions cut off, so x -35 gives 5 * 2.45 = 12.27, column 12.
class UserLines : public testing::Test {
protected:
    void SetUp() override
    {
        Image.SetBounds(0, 0, 270, 275);
        Image.Canvas().Tracer = &Tracer;
        SetUserWindow(Image, -40, 70, -30, 80);
    }

    TImage Image;
    TRecordingTracer Tracer;
};

TEST_F(UserLines, AxesRunFromTheFirstBoundToTheSecond)
{
    DrawHorzLine(Image, -35, 65, 0, clBlue);
    DrawVertLine(Image, -25, 75, 0, clBlue);
    const TColor Blue = clBlue;
    // Stops the test here on a wrong count, as the indexing below needs both entries.
    ASSERT_EQ(Tracer.Calls.size(), 2u);
    EXPECT_EQ(Tracer.Calls[0], "line 12 200 257 200 " + std::to_string(Blue) + " 1");
    EXPECT_EQ(Tracer.Calls[1], "line 98 262 98 12 " + std::to_string(Blue) + " 1");

    const TBitmap& Surface = *Image.Picture();
    EXPECT_EQ(Surface.ColorAt(12, 200), clBlue);
    EXPECT_EQ(Surface.ColorAt(256, 200), clBlue);
    EXPECT_EQ(Surface.ColorAt(257, 200), clWhite) << "the end point is not painted";
    EXPECT_EQ(Surface.ColorAt(98, 262), clBlue);
    // The vertical line runs up from row 262, so its unpainted end is the top one.
    EXPECT_EQ(Surface.ColorAt(98, 12), clWhite);
}

TEST_F(UserLines, LeavePenColourAndPositionButNotWidth)
{
    // A width other than the default 1 shows that drawing takes over only colour and position.
    Image.Canvas().Pen.Width = 2;
    DrawUserLine(Image, {Real6(-20), Real6(-10)}, {Real6(10), Real6(50)}, clRed);
    EXPECT_EQ(Image.Canvas().Pen.Color, clRed);
    EXPECT_EQ(Image.Canvas().Pen.Width, 2);
    EXPECT_EQ(Image.Canvas().PenPos(), (TPoint{122, 75}));
    EXPECT_EQ(Tracer.Calls.back(), "line 49 225 122 75 " + std::to_string(TColor(clRed)) + " 2");
}

TEST_F(UserLines, BoundsAreRoundedToSixBytesBeforeTheMapping)
{
    TImage Unit;
    Unit.SetBounds(0, 0, 110, 110); // one pixel per user unit, x 0 on column 40
    Unit.Canvas().Tracer = &Tracer;
    // UserToScreenX takes no image, so it depends on this call replacing the mapping from SetUp.
    SetUserWindow(Unit, -40, 70, -30, 80);
    // Just below 10 as a double, exactly 10 as a six-byte real.
    const double JustBelow10 = 10 - std::ldexp(1.0, -45);
    // The double sum stays just under 50 and is cut to 49; rounded to six bytes first, the same
    // bound gives 50.
    ASSERT_EQ(UserToScreenX(JustBelow10), 49);
    DrawHorzLine(Unit, JustBelow10, 20, 0, clBlue);
    EXPECT_EQ(Tracer.Calls.back(), "line 50 80 60 80 " + std::to_string(TColor(clBlue)) + " 1");
    // 1e39 exceeds the six-byte range of about 1.7e38.
    EXPECT_THROW(DrawHorzLine(Unit, 1e39, 0, 0, clBlue), EOverflow);
}

} // namespace
