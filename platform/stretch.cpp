/*
 * Scales a bitmap to another size without blending: a destination pixel is a copy of the one
 * source pixel its position maps to.
 */
#include "stretch.h"

#include <cstdint>
#include <vector>

namespace {

// The source index a destination index shows; 64 bits because the product of two sizes does
// not fit an int.
int SourceIndex(int DestIndex, int SourceSize, int DestSize)
{
    // Rounds down, so a DestIndex below DestSize stays below SourceSize: 3 pixels over 5 give 0,
    // 0, 1, 1, 2.
    return static_cast<int>(std::int64_t{DestIndex} * SourceSize / DestSize);
}

} // namespace

void StretchDraw(const TBitmap& Source, TBitmap& Dest)
{
    // Dest keeps its pixels here; an empty source has none to copy.
    if (Source.Width() == 0 || Source.Height() == 0 || Dest.Width() == 0 || Dest.Height() == 0) return;

    // Worked out once, since every row uses the same columns.
    std::vector<int> Columns(static_cast<std::size_t>(Dest.Width()));
    for (int X = 0; X < Dest.Width(); ++X)
        Columns[static_cast<std::size_t>(X)] = SourceIndex(X, Source.Width(), Dest.Width());

    for (int Y = 0; Y < Dest.Height(); ++Y) {
        const TPixel* const From = Source.ScanLine(SourceIndex(Y, Source.Height(), Dest.Height()));
        TPixel* const To = Dest.ScanLine(Y);
        for (int X = 0; X < Dest.Width(); ++X)
            To[X] = From[Columns[static_cast<std::size_t>(X)]];
    }
}

TBitmap Stretched(const TBitmap& Source, int Width, int Height)
{
    TBitmap Result(Width, Height);
    StretchDraw(Source, Result);
    return Result;
}
