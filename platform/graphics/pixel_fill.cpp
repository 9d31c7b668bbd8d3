// SPDX-License-Identifier: MIT
#include "graphics/pixel_fill.h"

#include <cstring>
#include <cwchar>

// A wide character is a 32-bit unit here, so wmemset fills pixels; the call is opaque to the
// optimiser, which therefore reads the pixels back as pixels.
static_assert(sizeof(wchar_t) == sizeof(TPixel), "the pixel fill needs 32-bit wide characters");

void FillLongPixelRun(TPixel* First, std::size_t Count, TPixel Pixel)
{
    // Up to 16 pixels (a letter's row, a text box's) a call into the library costs more than the
    // stores: four of four pixels, at 0, 4, Count - 8 and Count - 4, overlapping as far as the run
    // is short.
    if (Count <= 16) {
        struct TFour {
            TPixel Pixels[4];
        };
        const TFour Four{{Pixel, Pixel, Pixel, Pixel}};
        std::memcpy(First, &Four, sizeof Four);
        std::memcpy(First + 4, &Four, sizeof Four);
        std::memcpy(First + Count - 8, &Four, sizeof Four);
        std::memcpy(First + Count - 4, &Four, sizeof Four);
        return;
    }
    std::wmemset(reinterpret_cast<wchar_t*>(First), static_cast<wchar_t>(Pixel), Count);
}
