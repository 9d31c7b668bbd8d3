// SPDX-License-Identifier: MIT
#include "graphics/geometry.h"

#include <gtest/gtest.h>

namespace {

// The program's window, 278 x 302 at 167, 44, on screens of several sizes: where it fits it
// keeps its place; else it moves left and up just enough, but never off the top left.
TEST(PlacedWithin, KeepsThePlaceWhereTheFrameFitsAndNeverStartsOffTheScreen)
{
    const TRect Window{167, 44, 167 + 278, 44 + 302};
    const struct {
        TRect Area;
        TPoint Expected;
    } Cases[] = {
        {{0, 0, 1280, 1024}, {167, 44}},
        {{0, 0, 445, 346}, {167, 44}},        // just fits
        {{0, 0, 444, 345}, {166, 43}},        // one pixel short each way
        {{0, 0, 400, 1024}, {122, 44}},       // too narrow only
        {{0, 0, 200, 200}, {0, 0}},           // smaller than the window
        {{0, 0, 102, 76}, {0, 0}},            // 1024 x 768 at a scale factor of 10
        {{0, 30, 1280, 1024}, {167, 44}},     // a panel above, the place below it
        {{200, 100, 1280, 1024}, {200, 100}}, // a panel on the left and one above, over the place
        {{-1280, 0, 0, 1024}, {-278, 44}},    // a screen left of the origin
    };
    for (const auto& Case : Cases) {
        const TPoint Placed = PlacedWithin(Window, Case.Area);
        EXPECT_EQ(Placed, Case.Expected) << Case.Area.Left << "," << Case.Area.Top << " " << Case.Area.Right << "x"
                                         << Case.Area.Bottom << ": " << Placed.X << "," << Placed.Y;
    }
}

} // namespace
