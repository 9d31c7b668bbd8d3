// SPDX-License-Identifier: MIT
#include "qt/qimage_conversion.h"

#include "system/exceptions.h"

#include <cstring>

// Copies pixels between the two image types row by row, so that neither relies on how the other
// spaces its rows.
TBitmap BitmapFromQImage(const QImage& Image)
{
    // Rows of another format could be shorter than the copy below reads.
    const QImage Rgb = Image.convertToFormat(QImage::Format_RGB32);
    TBitmap Bitmap(Rgb.width(), Rgb.height());
    for (int Y = 0; Y < Rgb.height(); ++Y)
        std::memcpy(Bitmap.ScanLine(Y), Rgb.constScanLine(Y), static_cast<std::size_t>(Rgb.width()) * sizeof(TPixel));
    return Bitmap;
}

QImage QImageFromBitmap(const TBitmap& Bitmap)
{
    QImage Image(Bitmap.Width(), Bitmap.Height(), QImage::Format_RGB32);
    // A bitmap without pixels gives a null image too, which is no failure.
    if (Image.isNull() && Bitmap.Width() > 0 && Bitmap.Height() > 0) throw EOutOfMemory();
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        std::memcpy(Image.scanLine(Y), Bitmap.ScanLine(Y), static_cast<std::size_t>(Bitmap.Width()) * sizeof(TPixel));
    return Image;
}
