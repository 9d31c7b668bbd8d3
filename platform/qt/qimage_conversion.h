// SPDX-License-Identifier: MIT
#pragma once
// Drawing surfaces and Qt images: the surface's pixel format 0xFFRRGGBB is Qt's RGB32.

#include "graphics/bitmap.h"

#include <QImage>

// A copy of Image's pixels in the surface's format.
TBitmap BitmapFromQImage(const QImage& Image);

// A copy of Bitmap's pixels as a Qt image of the same size. EOutOfMemory when Qt cannot hold it.
QImage QImageFromBitmap(const TBitmap& Bitmap);
