/*
 * Converts a Qt image to 32-bit pixels, then copies it row by row, so neither side's row stride
 * matters.
 */
#include "qt/bitmap_image.h"

#include <cstring>

TBitmap BitmapFromImage(const QImage& Image)
{
    const QImage Rgb = Image.convertToFormat(QImage::Format_RGB32);
    TBitmap Bitmap(Rgb.width(), Rgb.height());
    for (int Y = 0; Y < Rgb.height(); ++Y)
        std::memcpy(Bitmap.ScanLine(Y), Rgb.constScanLine(Y), static_cast<std::size_t>(Rgb.width()) * sizeof(TPixel));
    return Bitmap;
}
