// SPDX-License-Identifier: MIT
#pragma once
// Showing a bitmap stretched over an area without smoothing: rows and columns of the source
// are repeated or dropped, pixels are copied as they are.

#include "graphics/bitmap.h"

#include <cstdint>

// Which source index each destination index shows along one axis of a stretch: destination
// index D shows source index D * SourceSize / DestSize (integer division). The one rule of every
// stretch: the surface's (StretchDraw) and the image widget's paint.
class TStretchMap {
public:
    // SourceSize source and DestSize (> 0) destination indices.
    TStretchMap(int SourceSize, int DestSize) : FSourceSize(SourceSize), FDestSize(DestSize) {}

    int SourceSize() const { return FSourceSize; }
    int DestSize() const { return FDestSize; }
    // 64 bits because the product of two sizes does not fit an int.
    int operator[](int DestIndex) const { return static_cast<int>(std::int64_t{DestIndex} * FSourceSize / FDestSize); }

private:
    int FSourceSize;
    int FDestSize;
};

// Count pixels of a destination row: Dest[I] = Source[Columns[I]].
void GatherRow(const TPixel* Source, const int* Columns, int Count, TPixel* Dest);

// Destination column X shows source column X * SourceWidth / DestWidth (integer division),
// and likewise for rows (TStretchMap). Fills the whole destination; an empty source leaves it
// unchanged.
void StretchDraw(const TBitmap& Source, TBitmap& Dest);

// A new Width x Height bitmap showing Source stretched over it.
TBitmap Stretched(const TBitmap& Source, int Width, int Height);
