// SPDX-License-Identifier: MIT
#include "bench/floors.h"

#include <cstring>
#include <cwchar>

// Out of line, so that a benchmark cannot have the work folded into its loop. A wide character
// is a 32-bit unit here: wmemset is the C library's fastest fill of 32-bit values, with the
// widest stores the processor has.
static_assert(sizeof(wchar_t) == sizeof(TPixel), "the fill floor needs 32-bit wide characters");

void FillFloor(TBitmap& Surface, TPixel Pixel)
{
    const std::size_t Count = static_cast<std::size_t>(Surface.Width()) * static_cast<std::size_t>(Surface.Height());
    if (Count > 0) std::wmemset(reinterpret_cast<wchar_t*>(Surface.ScanLine(0)), static_cast<wchar_t>(Pixel), Count);
}

void CopyFloor(const TPixel* From, TPixel* To, std::size_t Count)
{
    std::memcpy(To, From, Count * sizeof(TPixel));
}
