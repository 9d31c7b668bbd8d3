// SPDX-License-Identifier: MIT
#include "graphics/png_file.h"

#include "system/atomic_file.h"
#include "system/exceptions.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

// Written by the program's own encoder (png_encoder.h), which can share its work among threads.
// Read by libpng's simplified API, which reports errors through the png_image it was given instead
// of jumping out of its C frames, so no longjmp crosses our destructors; it also converts any 8- or
// 16-bit grey, grey + alpha, RGB, RGBA or palette image to the RGB bytes we ask for.

namespace {

constexpr int BytesPerPixel = 3;

// Owns the libpng state of one png_image; freeing an image libpng already freed does nothing.
class TPngImage {
public:
    TPngImage()
    {
        FImage.version = PNG_IMAGE_VERSION;
        FImage.opaque = nullptr;
    }
    ~TPngImage() { png_image_free(&FImage); }
    TPngImage(const TPngImage&) = delete;
    TPngImage& operator=(const TPngImage&) = delete;

    png_image* operator->() { return &FImage; }
    png_image* Get() { return &FImage; }

private:
    png_image FImage{};
};

std::vector<png_byte> RgbBuffer(const TBitmap& Bitmap)
{
    // The bitmap holds at most 2^28 pixels, so the byte count fits easily.
    const std::size_t Size =
        static_cast<std::size_t>(Bitmap.Width()) * static_cast<std::size_t>(Bitmap.Height()) * BytesPerPixel;
    try {
        return std::vector<png_byte>(Size);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

Exception ReadError(const std::string& Path, const std::string& Reason)
{
    return Exception("Cannot read PNG file " + QuotedName(Path) + ": " + Reason);
}

} // namespace

std::optional<std::string> PngSizeRefusal(int Width, int Height)
{
    if (Width <= LargestPngSide && Height <= LargestPngSide) return std::nullopt;
    return "a PNG file holds at most " + std::to_string(LargestPngSide) + " x " + std::to_string(LargestPngSide) +
           " pixels, not " + std::to_string(Width) + " x " + std::to_string(Height);
}

void SaveBitmapToPng(const TBitmap& Bitmap, const std::string& Path, const TWorkSharer& Share)
{
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0) throw EWriteError(Path, "the bitmap is empty");
    if (const auto Refusal = PngSizeRefusal(Bitmap.Width(), Bitmap.Height())) throw EWriteError(Path, *Refusal);
    // The temporary file first: a path that cannot be written fails before the work of encoding.
    TAtomicFile File(Path);
    const std::vector<std::uint8_t> Bytes = EncodePng(Bitmap, Share);
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), File.Stream()) != Bytes.size()) File.ThrowIfWriteFailed();
    File.Commit();
}

TBitmap LoadBitmapFromPng(const std::string& Path)
{
    TPngImage Image;
    if (!png_image_begin_read_from_file(Image.Get(), Path.c_str())) throw ReadError(Path, Image->message);

    // libpng never reports a dimension above 2^31 - 1; the bitmap refuses sizes too large for it.
    TBitmap Bitmap(static_cast<int>(Image->width), static_cast<int>(Image->height));
    std::vector<png_byte> Buffer = RgbBuffer(Bitmap);

    // A transparent pixel shows what a new bitmap has under it: white.
    Image->format = PNG_FORMAT_RGB;
    const png_color White{0xFF, 0xFF, 0xFF};
    const png_int_32 RowStride = Bitmap.Width() * BytesPerPixel;
    if (!png_image_finish_read(Image.Get(), &White, Buffer.data(), RowStride, nullptr))
        throw ReadError(Path, Image->message);

    const png_byte* Byte = Buffer.data();
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        TPixel* const Row = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X, Byte += BytesPerPixel)
            Row[X] = 0xFF000000u | (TPixel{Byte[0]} << 16) | (TPixel{Byte[1]} << 8) | TPixel{Byte[2]};
    }
    return Bitmap;
}
