// SPDX-License-Identifier: MIT
#include "graphics/line_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct TLineCase {
    TPoint From, To;
    int Width;
};

// ForEachRow must give every row of a window that has pixels the span Row defines for it, rows
// taken in the order the line's y steps run, and skip the others; windows start at the line's top, bottom and middle,
// and at rows the line never reaches.
void ExpectWalkMatchesRows(const TLineCase& Case)
{
    SCOPED_TRACE(testing::Message() << "(" << Case.From.X << "," << Case.From.Y << ") to (" << Case.To.X << ","
                                    << Case.To.Y << "), width " << Case.Width);
    const TLineRaster Line(Case.From, Case.To, Case.Width);
    ASSERT_FALSE(Line.Empty());
    constexpr std::int64_t Window = 40;
    const std::int64_t Middle = Line.Top() + (Line.Bottom() - Line.Top()) / 2;
    const std::int64_t Starts[] = {Line.Top(), Line.Bottom() - Window + 1, Middle, Line.Top() - Window / 2,
                                   Line.Bottom() - Window / 2};
    const bool Down = Case.To.Y >= Case.From.Y;
    for (const std::int64_t Start : Starts) {
        const std::int64_t From = Start, To = Start + Window - 1;
        std::vector<std::int64_t> Expected;
        for (std::int64_t Y = From; Y <= To; ++Y)
            if (const TLineRaster::TSpan Span = Line.Row(Y); Span.Left <= Span.Right) Expected.push_back(Y);
        if (!Down) std::reverse(Expected.begin(), Expected.end());
        std::vector<std::int64_t> Visited;
        Line.ForEachRow(From, To, [&](std::int64_t Y, TLineRaster::TSpan Got) {
            Visited.push_back(Y);
            const TLineRaster::TSpan Want = Line.Row(Y);
            EXPECT_TRUE(Got.Left == Want.Left && Got.Right == Want.Right)
                << "row " << Y << ": " << Got.Left << ".." << Got.Right << " instead of " << Want.Left << ".."
                << Want.Right;
        });
        EXPECT_EQ(Visited, Expected);
    }
}

TEST(LineRasterForEachRow, GivesEveryRowTheSpanOfRow)
{
    const std::vector<TLineCase> Cases = {
        {{1, 2}, {4, 2}, 2},
        {{2, 0}, {2, 3}, 3},
        {{0, 0}, {4, 2}, 1},
        {{4, 2}, {0, 0}, 2},
        {{1, 0}, {3, 5}, 1},
        {{49, 225}, {122, 75}, 2},
        {{122, 75}, {220, 137}, 2},
        {{49, 225}, {220, 137}, 2},
        {{98, 262}, {98, 12}, 1},
        {{0, 0}, {13, 13}, 4},
        {{0, 0}, {-13, 13}, 5},
        {{INT_MIN, 1}, {INT_MAX, 1}, 1},
        {{INT_MAX, 2}, {INT_MIN, 2}, 3},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 1},
        {{1, -(1 << 30)}, {2, 1 << 30}, 1},
        {{-(1 << 30), 5}, {1 << 30, 7}, 2},
        {{0, 0}, {1, 0}, INT_MAX},
        {{INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, INT_MAX},
        {{INT_MAX, INT_MIN}, {INT_MIN, INT_MIN + 3}, INT_MAX},
        {{-5, INT_MAX}, {7, INT_MIN}, 1 << 20},
    };
    for (const TLineCase& Case : Cases)
        ExpectWalkMatchesRows(Case);
}

TEST(LineRasterForEachRow, GivesEveryRowTheSpanOfRowOnRandomLines)
{
    std::mt19937 Random(20240611);
    const int Ranges[] = {8, 300, 70000, INT_MAX};
    for (int I = 0; I < 400; ++I) {
        const int Range = Ranges[I % 4];
        std::uniform_int_distribution<int> Coordinate(-Range, Range);
        std::uniform_int_distribution<int> Width(-1, I % 8 == 0 ? 1000 : 6);
        TLineCase Case{
            {Coordinate(Random), Coordinate(Random)}, {Coordinate(Random), Coordinate(Random)}, Width(Random)};
        if (Case.From == Case.To) continue;
        ExpectWalkMatchesRows(Case);
    }
}

} // namespace
