// SPDX-License-Identifier: MIT
#pragma once
// A bitmap as the bytes of an 8-bit RGB PNG file, its image data deflated in strips of rows that
// may be compressed side by side.
//
// Each row is filtered by the row above it ("Up"; the first row as it is), so that a row repeated
// costs almost nothing. The filtered rows are cut into strips of about 256 KiB (a whole number of
// rows; the cut depends on the width alone), and each strip is deflated on its own, flushed to a
// byte boundary after it: the strips put together are one zlib stream, which any reader inflates
// as it would any other. A strip does not refer back into the one before it, which costs a map
// about 0.5 % of its file and saves a tenth of the work. The bytes are the same however many
// threads compress the strips.

#include "graphics/bitmap.h"

#include <cstdint>
#include <functional>
#include <vector>

// Calls Item(Index) once for each Index from 0 to Count - 1, in any order and on any threads, and
// returns when all are done, passing on an error one of them raised.
using TWorkSharer = std::function<void(int Count, const std::function<void(int Index)>& Item)>;

// Each item in turn on the calling thread.
void ShareNothing(int Count, const std::function<void(int Index)>& Item);

// The PNG file of Bitmap (at least 1 x 1 pixels, at most LargestPngSide a side: png_file.h);
// alpha is dropped. EOutOfMemory when the memory to encode it cannot be had.
std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap, const TWorkSharer& Share = ShareNothing);
