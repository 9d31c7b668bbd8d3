#pragma once
// Showing a bitmap stretched over an area without smoothing: rows and columns of the source
// are repeated or dropped, pixels are copied as they are.

#include "graphics/bitmap.h"

// Destination column X shows source column X * SourceWidth / DestWidth (integer division),
// and likewise for rows. Fills the whole destination; an empty source leaves it unchanged.
void StretchDraw(const TBitmap& Source, TBitmap& Dest);

// The source index that destination index DestIndex shows, along an axis of SourceSize source
// and DestSize destination pixels (DestSize > 0).
int StretchSourceIndex(int DestIndex, int SourceSize, int DestSize);

// A new Width x Height bitmap showing Source stretched over it.
TBitmap Stretched(const TBitmap& Source, int Width, int Height);
