#pragma once
// Drawing surfaces and Qt images: the surface's pixel format 0xFFRRGGBB is Qt's RGB32.

#include "graphics/bitmap.h"

#include <QImage>

// A copy of Image's pixels in the surface's format.
TBitmap BitmapFromImage(const QImage& Image);
