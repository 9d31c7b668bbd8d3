// SPDX-License-Identifier: MIT
#include "graphics/bitmap.h"

#include "graphics/bitmap_allocation.h"

#include "system/exceptions.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

namespace {

constexpr TPixel WhitePixel = 0xFFFFFFFFu;

// Anything larger than TBitmap::MaxPixels fails up front as out of memory instead of asking the
// system for it: a request of many gigabytes may be granted lazily and then kill the process when
// the pixels are whitened. The limit also keeps every byte and component count of a surface row,
// and of the whole surface, far inside 32 bits signed, which the PNG code relies on.
constexpr std::uint64_t MaxPixels = TBitmap::MaxPixels;

int NonNegative(int Size)
{
    return std::max(Size, 0);
}

// Pixel count of a size already made non-negative; computed in 64 bits, where the product of
// two ints cannot overflow.
std::size_t CheckedPixelCount(int Width, int Height)
{
    const std::uint64_t Count = static_cast<std::uint64_t>(Width) * static_cast<std::uint64_t>(Height);
    if (Count > MaxPixels) throw EOutOfMemory();
    return static_cast<std::size_t>(Count);
}

// Count pixels, each Fill when given, else left for the caller to write.
TPixelStore NewPixels(std::size_t Count, std::optional<TPixel> Fill)
{
    try {
        if (BitmapAllocationFails && BitmapAllocationFails(Count)) throw std::bad_alloc();
        return Fill ? TPixelStore(Count, *Fill) : TPixelStore(Count);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

} // namespace

TBitmap::TBitmap(int Width, int Height)
    : FWidth(NonNegative(Width)), FHeight(NonNegative(Height)),
      FPixels(NewPixels(CheckedPixelCount(FWidth, FHeight), WhitePixel))
{
}

TBitmap::TBitmap(int Width, int Height, const TPainter& Paint)
    : FWidth(NonNegative(Width)), FHeight(NonNegative(Height)),
      FPixels(NewPixels(CheckedPixelCount(FWidth, FHeight), std::nullopt))
{
    Paint(*this);
}

void TBitmap::SetSize(int Width, int Height)
{
    Width = NonNegative(Width);
    Height = NonNegative(Height);
    if (Width == FWidth && Height == FHeight) return;

    // Everything that can fail happens before the first member changes.
    TPixelStore Pixels = NewPixels(CheckedPixelCount(Width, Height), WhitePixel);
    const int KeptWidth = std::min(Width, FWidth);
    const int KeptHeight = std::min(Height, FHeight);
    for (int Y = 0; Y < KeptHeight; ++Y) {
        const TPixel* const Row = ScanLine(Y);
        std::copy(Row, Row + KeptWidth, Pixels.begin() + static_cast<std::ptrdiff_t>(Y) * Width);
    }
    FPixels.swap(Pixels);
    FWidth = Width;
    FHeight = Height;
}
