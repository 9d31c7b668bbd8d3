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

// The painted columns of row Y, straight from the rule of line_raster.h rather than by the walk:
// the centre pixels whose stamps reach the row, found by their y steps, which never decrease
// along the line; x moves one way, so the outermost two bound the row. Left > Right when none.
TLineRaster::TSpan RowByRule(const TLineCase& Case, std::int64_t Y)
{
    const std::int64_t Dx = std::int64_t{Case.To.X} - Case.From.X;
    const std::int64_t Dy = std::int64_t{Case.To.Y} - Case.From.Y;
    const bool XMajor = std::llabs(Dx) >= std::llabs(Dy);
    const std::int64_t Length = std::max(std::llabs(Dx), std::llabs(Dy));
    const std::uint64_t Minor = static_cast<std::uint64_t>(std::min(std::llabs(Dx), std::llabs(Dy)));
    const std::int64_t Width = std::max(Case.Width, 1);
    const std::int64_t Before = Width / 2, After = Width - 1 - Before;
    // round(I x minor / N), an exact half towards the start; I x minor < 2^64.
    const auto MinorSteps = [&](std::int64_t I) {
        const std::uint64_t Product = static_cast<std::uint64_t>(I) * Minor;
        const std::uint64_t N = static_cast<std::uint64_t>(Length);
        return static_cast<std::int64_t>(Product / N + (2 * (Product % N) > N ? 1 : 0));
    };
    const auto YSteps = [&](std::int64_t I) { return XMajor ? MinorSteps(I) : I; };
    const auto XAt = [&](std::int64_t I) { return Case.From.X + (Dx < 0 ? -1 : 1) * (XMajor ? I : MinorSteps(I)); };
    // The first centre pixel whose y steps pass Limit, or N.
    const auto FirstAbove = [&](std::int64_t Limit) {
        std::int64_t Low = 0, High = Length;
        while (Low < High) {
            const std::int64_t Middle = Low + (High - Low) / 2;
            if (YSteps(Middle) > Limit)
                High = Middle;
            else
                Low = Middle + 1;
        }
        return Low;
    };
    // Centre rows Y - After .. Y + Before reach row Y: as y steps from the start,
    const std::int64_t Fewest = Dy >= 0 ? Y - After - Case.From.Y : Case.From.Y - (Y + Before);
    const std::int64_t Most = Dy >= 0 ? Y + Before - Case.From.Y : Case.From.Y - (Y - After);
    const std::int64_t First = FirstAbove(Fewest - 1), Last = FirstAbove(Most) - 1;
    if (Length == 0 || First > Last) return {1, 0};
    return {std::min(XAt(First), XAt(Last)) - Before, std::max(XAt(First), XAt(Last)) + After};
}

// ForEachRow must give every row of a window that has pixels the span the rule defines for it, rows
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
            if (const TLineRaster::TSpan Span = RowByRule(Case, Y); Span.Left <= Span.Right) Expected.push_back(Y);
        if (!Down) std::reverse(Expected.begin(), Expected.end());
        std::vector<std::int64_t> Visited;
        Line.ForEachRow(From, To, [&](std::int64_t Y, TLineRaster::TSpan Got) {
            Visited.push_back(Y);
            const TLineRaster::TSpan Want = RowByRule(Case, Y);
            EXPECT_TRUE(Got.Left == Want.Left && Got.Right == Want.Right)
                << "row " << Y << ": " << Got.Left << ".." << Got.Right << " instead of " << Want.Left << ".."
                << Want.Right;
        });
        EXPECT_EQ(Visited, Expected);
    }
}

TEST(LineRasterForEachRow, GivesEveryRowTheSpanOfTheRule)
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

TEST(LineRasterForEachRow, GivesEveryRowTheSpanOfTheRuleOnRandomLines)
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
