// SPDX-License-Identifier: MIT
#include "graphics/stretch.h"

#include <cstring>
#include <vector>

// Scales a bitmap by copying pixels, without blending: each destination pixel takes the value of
// one source pixel. StretchDraw tabulates the source column of each destination column once, and
// GatherRow reuses that table for each row that does not repeat the one above. Stretched does the
// same into a new bitmap.
void GatherRow(const TPixel* Source, const int* Columns, int Count, TPixel* Dest)
{
    for (int X = 0; X < Count; ++X)
        Dest[X] = Source[Columns[X]];
}

void StretchDraw(const TBitmap& Source, TBitmap& Dest)
{
    // With either side empty, Dest keeps the pixels it had.
    if (Source.Width() == 0 || Source.Height() == 0 || Dest.Width() == 0 || Dest.Height() == 0) return;

    const TStretchMap ColumnMap(Source.Width(), Dest.Width());
    const TStretchMap RowMap(Source.Height(), Dest.Height());
    std::vector<int> Columns(static_cast<std::size_t>(Dest.Width()));
    for (int X = 0; X < Dest.Width(); ++X)
        Columns[static_cast<std::size_t>(X)] = ColumnMap[X];

    int Gathered = -1; // the source row the destination row above shows
    for (int Y = 0; Y < Dest.Height(); ++Y) {
        const int Row = RowMap[Y];
        TPixel* const To = Dest.ScanLine(Y);
        // Gathered starts at -1, which matches no source row, so row 0 is gathered and Y - 1 stays
        // in range. If RowMap gives 0, 0, 1, rows 0 and 2 are gathered and row 1 is copied.
        if (Row == Gathered) {
            // A repeated source row: the row above already shows it, pixel for pixel.
            std::memcpy(To, Dest.ScanLine(Y - 1), static_cast<std::size_t>(Dest.Width()) * sizeof(TPixel));
            continue;
        }
        GatherRow(Source.ScanLine(Row), Columns.data(), Dest.Width(), To);
        Gathered = Row;
    }
}

TBitmap Stretched(const TBitmap& Source, int Width, int Height)
{
    TBitmap Result(Width, Height);
    StretchDraw(Source, Result);
    return Result;
}
