// SPDX-License-Identifier: MIT
#include "compare/discrepancy_map.h"

#include "compare/shared_work.h"

#include <algorithm>
#include <vector>

namespace {

// The discrepancies of one square size per column and row, the diagonal, instead of all w x h
// sizes (the tests hold it to a size-by-size comparison).
struct TAxisDiscrepancies {
    std::vector<std::uint8_t> Columns; // of the x conversions, by width - 1
    std::vector<std::uint8_t> Rows;    // of the y conversions, by height - 1
};

TAxisDiscrepancies CompareAxes(int Width, int Height, const TSquareComparison& CompareSquare, int Threads)
{
    TAxisDiscrepancies Axes;
    Axes.Columns.resize(static_cast<std::size_t>(Width));
    Axes.Rows.resize(static_cast<std::size_t>(Height));
    // Each side writes its own elements only.
    ShareWork(std::max(Width, Height), Threads, [&](int Index) {
        const TAxisDiscrepancy Square = CompareSquare(Index + 1);
        const auto Element = static_cast<std::size_t>(Index);
        if (Index < Width) Axes.Columns[Element] = Square.X;
        if (Index < Height) Axes.Rows[Element] = Square.Y;
    });
    return Axes;
}

} // namespace

TPixel DiscrepancyPixel(TDiscrepancy Discrepancy)
{
    static constexpr TPixel Pixels[DiscrepancyCount] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF0000FFu, 0xFF800080u};
    return Pixels[Discrepancy];
}

TDiscrepancyMap ComputeDiscrepancyMap(int Width, int Height, const TSquareComparison& CompareSquare,
                                      const TMapProgress& Progress, int Threads)
{
    const TAxisDiscrepancies Axes = CompareAxes(Width, Height, CompareSquare, Threads);

    TDiscrepancyMap Map;
    std::array<std::uint64_t, DiscrepancyCount> ColumnCounts{};
    for (const std::uint8_t Column : Axes.Columns)
        ++ColumnCounts[Column];
    for (const std::uint8_t RowBits : Axes.Rows)
        for (int Kind = 0; Kind < DiscrepancyCount; ++Kind)
            Map.Counts[static_cast<std::size_t>(Kind | RowBits)] += ColumnCounts[static_cast<std::size_t>(Kind)];
    // A row is the pixel of each column's discrepancy with the row's added: one of four lines,
    // made once and copied. A thread writes whole rows, the first to touch their memory.
    std::array<std::vector<TPixel>, DiscrepancyCount> Lines;
    for (int RowBits = 0; RowBits < DiscrepancyCount; ++RowBits) {
        std::vector<TPixel>& Line = Lines[static_cast<std::size_t>(RowBits)];
        Line.reserve(static_cast<std::size_t>(Width));
        for (const std::uint8_t Column : Axes.Columns)
            Line.push_back(DiscrepancyPixel(static_cast<TDiscrepancy>(Column | RowBits)));
    }
    const auto PaintRows = [&](TBitmap& Picture) {
        ShareWork(
            Height, Threads,
            [&](int Row) {
                const std::vector<TPixel>& Line = Lines[Axes.Rows[static_cast<std::size_t>(Row)]];
                std::copy(Line.begin(), Line.end(), Picture.ScanLine(Row));
            },
            Progress);
    };
    Map.Picture = TBitmap(Width, Height, PaintRows);
    return Map;
}
