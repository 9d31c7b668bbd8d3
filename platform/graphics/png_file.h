// SPDX-License-Identifier: MIT
#pragma once
// Writing a bitmap as an 8-bit RGB PNG file, and reading one back.

#include "graphics/bitmap.h"

#include <string>

// Written through TAtomicFile: the path holds the whole file or what it held before. EWriteError
// with the path and the reason when the file cannot be written; EOutOfMemory, the file untouched,
// when the memory to encode it cannot be had.
void SaveBitmapToPng(const TBitmap& Bitmap, const std::string& Path);

// Exception with the path and the reason when the file cannot be read.
TBitmap LoadBitmapFromPng(const std::string& Path);
