// SPDX-License-Identifier: MIT
#pragma once
// Runs of equal pixels, the one way the canvas paints: a short run with a few stores, a long one
// with the C library's fill, which uses the widest stores the processor has.

#include "graphics/colors.h"

#include <cstddef>

// Sets Count pixels from First on to Pixel with the C library's fill.
void FillLongPixelRun(TPixel* First, std::size_t Count, TPixel Pixel);

// Sets Count pixels from First on to Pixel.
inline void FillPixels(TPixel* First, std::size_t Count, TPixel Pixel)
{
    // Up to 8 pixels a call into the library costs more than the stores. Short runs are set from
    // both ends at once, the two groups overlapping as far as the run is short, so that runs of
    // similar lengths take the same branches: a line's rows, whose lengths follow its slope,
    // would defeat the branch predictor of a loop.
    if (Count > 8) {
        FillLongPixelRun(First, Count, Pixel);
    } else if (Count >= 5) {
        for (std::size_t I = 0; I < 4; ++I) {
            First[I] = Pixel;
            First[Count - 4 + I] = Pixel;
        }
    } else if (Count >= 2) {
        First[0] = Pixel;
        First[1] = Pixel;
        First[Count - 2] = Pixel;
        First[Count - 1] = Pixel;
    } else if (Count == 1) {
        First[0] = Pixel;
    }
}
