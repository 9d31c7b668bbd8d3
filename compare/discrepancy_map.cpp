// SPDX-License-Identifier: MIT
#include "compare/discrepancy_map.h"

#include <algorithm>
#include <vector>

namespace {

// The discrepancies of one square size per column and row, the diagonal, instead of all w x h
// sizes (the tests hold it to a size-by-size comparison).
struct TAxisDiscrepancies {
    std::vector<std::uint8_t> Columns; // of the x conversions, by width - 1
    std::vector<std::uint8_t> Rows;    // of the y conversions, by height - 1
};

TAxisDiscrepancies CompareAxes(int Width, int Height, const TSquareComparison& CompareSquare)
{
    TAxisDiscrepancies Axes;
    Axes.Columns.resize(static_cast<std::size_t>(Width));
    Axes.Rows.resize(static_cast<std::size_t>(Height));
    for (int Side = 1; Side <= std::max(Width, Height); ++Side) {
        const TAxisDiscrepancy Square = CompareSquare(Side);
        const auto Index = static_cast<std::size_t>(Side - 1);
        if (Side <= Width) Axes.Columns[Index] = Square.X;
        if (Side <= Height) Axes.Rows[Index] = Square.Y;
    }
    return Axes;
}

} // namespace

TPixel DiscrepancyPixel(TDiscrepancy Discrepancy)
{
    static constexpr TPixel Pixels[DiscrepancyCount] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF0000FFu, 0xFF800080u};
    return Pixels[Discrepancy];
}

TDiscrepancyMap ComputeDiscrepancyMap(int Width, int Height, const TSquareComparison& CompareSquare,
                                      const TMapProgress& Progress)
{
    const TAxisDiscrepancies Axes = CompareAxes(Width, Height, CompareSquare);

    TDiscrepancyMap Map;
    Map.Picture = TBitmap(Width, Height);
    // Per row, the pixel of each column's discrepancy with the row's added.
    TPixel Palette[DiscrepancyCount];
    std::array<std::uint64_t, DiscrepancyCount> ColumnCounts{};
    for (const std::uint8_t Column : Axes.Columns)
        ++ColumnCounts[Column];
    for (int Row = 0; Row < Height; ++Row) {
        const std::uint8_t RowBits = Axes.Rows[static_cast<std::size_t>(Row)];
        for (int Kind = 0; Kind < DiscrepancyCount; ++Kind) {
            Palette[Kind] = DiscrepancyPixel(static_cast<TDiscrepancy>(Kind | RowBits));
            Map.Counts[static_cast<std::size_t>(Kind | RowBits)] += ColumnCounts[static_cast<std::size_t>(Kind)];
        }
        TPixel* const Line = Map.Picture.ScanLine(Row);
        for (int Column = 0; Column < Width; ++Column)
            Line[Column] = Palette[Axes.Columns[static_cast<std::size_t>(Column)]];
        if (Progress) Progress(Row + 1);
    }
    return Map;
}
