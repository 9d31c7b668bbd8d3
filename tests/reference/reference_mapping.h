// SPDX-License-Identifier: MIT
#pragma once
// The user-coordinate mapping as the x87 unit computes it, on exact values: the scales are
// Width / (XMax - XMin) and Height / (YMax - YMin) stored as doubles, the offsets -XMin x ScaleX
// and YMax x ScaleY stored as six-byte reals; a pixel is Offset + Scale x user value (minus for
// rows), truncated toward zero. Every operation rounds once to extended, nearest even.

#include "reference/binary_formats.h"
#include "reference/fault.h"

#include <cstdint>

namespace reference {

struct TMappingState {
    double ScaleX = 0;
    double ScaleY = 0;
    TReal6Bytes OffsetX{};
    TReal6Bytes OffsetY{};
};

struct TWindowOutcome {
    TError Error = TError::None;
    TMappingState State; // meaningful without an error only
};

struct TPixelOutcome {
    TError Error = TError::None;
    std::int32_t Pixel = 0;
};

// The state after setting the user window over an image of Width x Height pixels, or the first
// fault on the way (the scales come before the offsets, x before y). Finite bounds only.
TWindowOutcome SetUserWindow(int Width, int Height, double XMin, double XMax, double YMin, double YMax);

// The pixel column of user x, or its fault. A finite X only.
TPixelOutcome UserToScreenX(const TMappingState& State, double X);

// The pixel row of user y, or its fault. A finite Y only.
TPixelOutcome UserToScreenY(const TMappingState& State, double Y);

} // namespace reference
