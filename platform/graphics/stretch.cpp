#include "graphics/stretch.h"

#include <cstdint>
#include <cstring>
#include <vector>

// 64 bits because the product of two sizes does not fit an int.
int StretchSourceIndex(int DestIndex, int SourceSize, int DestSize)
{
    return static_cast<int>(std::int64_t{DestIndex} * SourceSize / DestSize);
}

void StretchDraw(const TBitmap& Source, TBitmap& Dest)
{
    if (Source.Width() == 0 || Source.Height() == 0 || Dest.Width() == 0 || Dest.Height() == 0) return;

    const auto Width = static_cast<std::size_t>(Dest.Width());
    std::vector<int> Columns(Width);
    for (int X = 0; X < Dest.Width(); ++X)
        Columns[static_cast<std::size_t>(X)] = StretchSourceIndex(X, Source.Width(), Dest.Width());

    int Gathered = -1; // the source row the destination row above shows
    for (int Y = 0; Y < Dest.Height(); ++Y) {
        const int Row = StretchSourceIndex(Y, Source.Height(), Dest.Height());
        TPixel* const To = Dest.ScanLine(Y);
        if (Row == Gathered) {
            // A repeated source row: the row above already shows it, pixel for pixel.
            std::memcpy(To, Dest.ScanLine(Y - 1), Width * sizeof(TPixel));
            continue;
        }
        const TPixel* const From = Source.ScanLine(Row);
        for (std::size_t X = 0; X < Width; ++X)
            To[X] = From[Columns[X]];
        Gathered = Row;
    }
}

TBitmap Stretched(const TBitmap& Source, int Width, int Height)
{
    TBitmap Result(Width, Height);
    StretchDraw(Source, Result);
    return Result;
}
