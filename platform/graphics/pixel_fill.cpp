// SPDX-License-Identifier: MIT
#include "graphics/pixel_fill.h"

#include <cwchar>

// A wide character is a 32-bit unit here, so wmemset fills pixels; the call is opaque to the
// optimiser, which therefore reads the pixels back as pixels.
static_assert(sizeof(wchar_t) == sizeof(TPixel), "the pixel fill needs 32-bit wide characters");

void FillLongPixelRun(TPixel* First, std::size_t Count, TPixel Pixel)
{
    // Up to 16 pixels a call into the library costs more than the stores.
    if (Count <= 16) {
        FillMediumPixelRun(First, Count, Pixel);
        return;
    }
    std::wmemset(reinterpret_cast<wchar_t*>(First), static_cast<wchar_t>(Pixel), Count);
}
