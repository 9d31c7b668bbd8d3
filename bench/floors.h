// SPDX-License-Identifier: MIT
#pragma once
// The floors the drawing benchmarks are measured against, in the same run: the least work that
// touches the same pixels, done as one pass over contiguous memory with the C++ library.

#include "graphics/bitmap.h"

#include <cstddef>

// Sets every pixel of Surface to Pixel: one fill of its whole pixel array.
void FillFloor(TBitmap& Surface, TPixel Pixel);

// Copies Count pixels from From to To, which do not overlap.
void CopyFloor(const TPixel* From, TPixel* To, std::size_t Count);
