// SPDX-License-Identifier: MIT
#pragma once
// Straight lines on an image's canvas with both ends in user coordinates. They set the pen's
// colour and leave it set, move the current position to the line's end, and never touch the
// pen's width.

#include "components/image.h"
#include "graphics/colors.h"
#include "usercoords/user_point.h"

namespace usercoords {

// The pixels a line's two ends were converted to, so that a drawing that needs them again does not
// convert them again.
struct TScreenLine {
    TPoint From;
    TPoint To;
};

// From P1 to P2, each end through the mapping; the end point itself is not painted.
TScreenLine DrawUserLine(TImage& Image, TUserPoint P1, TUserPoint P2, TColor Color);

// From (X1, Y) to (X2, Y); each value is first rounded to a six-byte real.
TScreenLine DrawHorzLine(TImage& Image, double X1, double X2, double Y, TColor Color);

// From (X, Y1) to (X, Y2); each value is first rounded to a six-byte real.
TScreenLine DrawVertLine(TImage& Image, double Y1, double Y2, double X, TColor Color);

} // namespace usercoords
