// SPDX-License-Identifier: MIT
#pragma once
// Runs of equal pixels, the one way the canvas paints: a short run with a few stores, a long one
// with the C library's fill, which uses the widest stores the processor has.

#include "graphics/colors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Sets Count pixels from First on to Pixel, Count 9 to 16: four stores of four pixels, at 0, 4,
// Count - 8 and Count - 4, overlapping as far as the run is short (a letter's row, a text box's).
inline void FillMediumPixelRun(TPixel* First, std::size_t Count, TPixel Pixel)
{
    struct TFour {
        TPixel Pixels[4];
    };
    const TFour Four{{Pixel, Pixel, Pixel, Pixel}};
    std::memcpy(First, &Four, sizeof Four);
    std::memcpy(First + 4, &Four, sizeof Four);
    std::memcpy(First + Count - 8, &Four, sizeof Four);
    std::memcpy(First + Count - 4, &Four, sizeof Four);
}

// Sets Count pixels from First on to Pixel, Count above 8: up to 16 as FillMediumPixelRun does,
// more with the C library's fill. Out of line, so that the short runs' loops keep their registers.
void FillLongPixelRun(TPixel* First, std::size_t Count, TPixel Pixel);

// Sets Count pixels from First on to Pixel.
inline void FillPixels(TPixel* First, std::size_t Count, TPixel Pixel)
{
    // A run of 2 to 8 is four stores of two pixels, at 0, min(2, Count - 2), max(0, Count - 4) and
    // Count - 2, which overlap as far as the run is short: one way through for every such length,
    // for a line's rows, whose lengths follow its slope, defeat a branch predictor that chooses
    // among them.
    if (Count > 8) {
        FillLongPixelRun(First, Count, Pixel);
    } else if (Count >= 2) {
        const std::uint64_t Two = Pixel | std::uint64_t{Pixel} << 32;
        const std::size_t Second = Count >= 4 ? 2 : Count - 2, Third = Count >= 4 ? Count - 4 : 0;
        std::memcpy(First, &Two, sizeof Two);
        std::memcpy(First + Second, &Two, sizeof Two);
        std::memcpy(First + Third, &Two, sizeof Two);
        std::memcpy(First + Count - 2, &Two, sizeof Two);
    } else if (Count == 1) {
        First[0] = Pixel;
    }
}
