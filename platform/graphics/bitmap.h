// SPDX-License-Identifier: MIT
#pragma once
// A drawing surface: Width x Height pixels in the screen's 32-bit format, white when made.

#include "graphics/colors.h"
#include "graphics/geometry.h"
#include "graphics/pixel_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class TBitmap {
public:
    // The largest surface we agree to make: 2^28 pixels, 1 GiB at 4 bytes a pixel (16384 x 16384).
    static constexpr std::uint64_t MaxPixels = std::uint64_t{1} << 28;

    TBitmap() = default;
    // A negative size counts as 0. EOutOfMemory when the pixels cannot be allocated, and for
    // more than 2^28 pixels (16384 x 16384).
    TBitmap(int Width, int Height);
    // A surface that Paint fills: the pixels are not whitened first, and Paint must set every
    // one of them (with ScanLine), from as many threads as it likes, each row from one. Sizes
    // and errors as above; passes on what Paint raises.
    using TPainter = std::function<void(TBitmap& Surface)>;
    TBitmap(int Width, int Height, const TPainter& Paint);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // All its pixels: what a drawing on it is clipped to.
    TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }

    // Changes the size; pixels inside both sizes keep their values, new ones are white. Sizes
    // are taken as in the constructor. EOutOfMemory when the new pixels cannot be allocated;
    // the bitmap is then unchanged.
    void SetSize(int Width, int Height);

    // Unchecked access: the caller clips first.
    TPixel Pixel(int X, int Y) const { return FPixels[Index(X, Y)]; }
    void SetPixel(int X, int Y, TPixel Value) { FPixels[Index(X, Y)] = Value; }
    TPixel* ScanLine(int Y) { return FPixels.data() + Index(0, Y); }
    const TPixel* ScanLine(int Y) const { return FPixels.data() + Index(0, Y); }

    // The colour at a pixel inside the bitmap.
    TColor ColorAt(int X, int Y) const { return PixelToColor(Pixel(X, Y)); }

    friend bool operator==(const TBitmap&, const TBitmap&) = default;

private:
    std::size_t Index(int X, int Y) const
    {
        return static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X);
    }

    int FWidth = 0;
    int FHeight = 0;
    TPixelStore FPixels;
};
