// SPDX-License-Identifier: MIT
#pragma once
// Writing a bitmap as an 8-bit RGB PNG file, and reading one back.

#include "graphics/bitmap.h"
#include "graphics/png_encoder.h"

#include <optional>
#include <string>

// The widest and highest picture a PNG file of this program holds: libpng reads none beyond.
inline constexpr int LargestPngSide = 1000000;

// Why a picture of Width x Height pixels cannot be a PNG file ("a PNG file holds at most 1000000
// x 1000000 pixels, not 1000001 x 1"); nothing when it can.
std::optional<std::string> PngSizeRefusal(int Width, int Height);

// Encoded by EncodePng, its strips compressed as Share shares them out, and written through
// TAtomicFile: the path holds the whole file or what it held before. EWriteError with the path and
// the reason when the file cannot be written (PngSizeRefusal's, before anything is written, for a
// picture too large); EOutOfMemory, the file untouched, when the memory to encode it cannot be had.
void SaveBitmapToPng(const TBitmap& Bitmap, const std::string& Path, const TWorkSharer& Share = ShareNothing);

// Exception with the path and the reason when the file cannot be read.
TBitmap LoadBitmapFromPng(const std::string& Path);
