// SPDX-License-Identifier: MIT
// The batch's doubles settle a pixel only where it is the program's: every settled element of
// windows of every kind (cancelling offsets, reversed, huge and tiny scales) against
// TUserMapping::ScreenX and ScreenY one by one, coordinates at and around pixel edges among them;
// what is left unsettled is exactly what only the program's own conversion can decide.

#include "usercoords/screen_batch.h"

#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// Every double operation rounds to a double: false where the x87 unit evaluates them (i386).
constexpr bool DoublesAreDoubles = FLT_EVAL_METHOD == 0;

using usercoords::TScreenBatch;
using usercoords::TUserMapping;

struct TWindow {
    int Width, Height;
    double XMin, XMax, YMin, YMax;
};

// The program's pixel, or -1 for its error.
std::int64_t ProgramPixel(const TUserMapping& Mapping, bool Columns, double Value)
{
    try {
        return Columns ? Mapping.ScreenX(Value) : Mapping.ScreenY(Value);
    } catch (const EMathError&) {
        return -1;
    }
}

// Coordinates whose sums lie on and a few ulps around each of a sample of pixel edges, and at
// random across and beyond the window.
std::vector<double> Coordinates(std::mt19937_64& Random, int Size, double Min, double Max)
{
    std::vector<double> Values;
    std::uniform_int_distribution<int> Pixel(0, Size);
    for (int Edge = 0; Edge < 200; ++Edge) {
        double Value = Min + (Max - Min) * Pixel(Random) / (Size == 0 ? 1 : Size);
        for (int Step = 0; Step < 4; ++Step)
            Value = std::nextafter(Value, -std::numeric_limits<double>::infinity());
        for (int Step = 0; Step < 9; ++Step) {
            Values.push_back(Value);
            Value = std::nextafter(Value, std::numeric_limits<double>::infinity());
        }
    }
    std::uniform_real_distribution<double> Across(-0.5, 1.5);
    for (int I = 0; I < 3000; ++I)
        Values.push_back(Min + (Max - Min) * Across(Random));
    return Values;
}

TEST(ScreenBatch, SettledPixelsAreTheProgramsForEveryKindOfWindow)
{
    std::mt19937_64 Random(20261215);
    std::vector<TWindow> Windows = {
        {270, 275, -40, 70, -30, 80},
        {269, 274, -40, 70, -30, 80},
        {640, 480, 70, -40, 80, -30},
        // Offsets of 10^17 that the products nearly cancel.
        {2147483647, 2147483647, -1e-3, 1e-3, 0.1, 0.1 + 1e-9},
        {1000, 1000, 1e15, 1e15 + 1024, -1e-300, 1e-300},
        {7, 13, -0.1, 0.7, -1.0 / 3, 2.0 / 3},
    };
    // Random windows from 2^-30 to 2^30, each at least 2^-40 of its place wide; every draw its own
    // statement, so that every compiler draws the same windows.
    std::uniform_int_distribution<int> Exponent(-30, 30);
    std::uniform_int_distribution<int> Narrowing(-40, 5);
    std::uniform_int_distribution<int> Size(1, 100000);
    std::bernoulli_distribution Negative(0.5);
    for (int I = 0; I < 40; ++I) {
        const int Place = Exponent(Random);
        const double Low = std::ldexp(Negative(Random) ? -1.0 : 1.0, Place);
        const double Span = std::ldexp(1.0, Place + Narrowing(Random));
        const int Width = Size(Random);
        const int Height = Size(Random);
        Windows.push_back({Width, Height, Low, Low + Span * 1.37, Low * 0.3, Low * 0.3 + Span});
    }

    std::size_t Settled = 0, Checked = 0;
    for (const TWindow& Window : Windows) {
        const TUserMapping Mapping(Window.Width, Window.Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax);
        for (const bool Columns : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << Window.Width << "x" << Window.Height << " " << Window.XMin << "," << Window.XMax << ","
                         << Window.YMin << "," << Window.YMax << (Columns ? " columns" : " rows"));
            const std::vector<double> Values = Columns ? Coordinates(Random, Window.Width, Window.XMin, Window.XMax)
                                                       : Coordinates(Random, Window.Height, Window.YMax, Window.YMin);
            const TScreenBatch Batch = Columns ? TScreenBatch::Columns(Mapping) : TScreenBatch::Rows(Mapping);
            std::vector<std::int32_t> Pixels(Values.size(), -7);
            std::unique_ptr<bool[]> Unsettled(new bool[Values.size()]);
            const std::size_t Open = Batch.Convert(Values.size(), Values.data(), Pixels.data(), Unsettled.get());
            std::size_t Counted = 0;
            int Wrong = 0;
            for (std::size_t I = 0; I < Values.size(); ++I) {
                Counted += Unsettled[I];
                if (Unsettled[I]) {
                    EXPECT_EQ(Pixels[I], 0);
                    continue;
                }
                if (Pixels[I] != ProgramPixel(Mapping, Columns, Values[I]) && ++Wrong <= 5)
                    ADD_FAILURE() << "coordinate " << Values[I] << ": batch " << Pixels[I] << ", program "
                                  << ProgramPixel(Mapping, Columns, Values[I]);
            }
            EXPECT_EQ(Open, Counted);
            Settled += Values.size() - Open;
            Checked += Values.size();
        }
    }
    // Most coordinates lie clear of every edge: the doubles settle them, where doubles are doubles.
    // Where the x87 unit computes them (i386) every coordinate is left to the program.
    if (DoublesAreDoubles)
        EXPECT_GT(Settled, Checked * 3 / 4);
    else
        EXPECT_EQ(Settled, 0u);
}

TEST(ScreenBatch, LeavesToTheProgramWhatOnlyItCanDecide)
{
    const TUserMapping Mapping(110, 110, -40, 70, -30, 80);
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    struct TCase {
        double Value;
        bool Unsettled;
        const char* Why;
    };
    const TCase Cases[] = {
        {-20, false, "a sum on a pixel edge, exact in doubles"},
        {1e-20, true, "a sum by a pixel edge, not exact in doubles"},
        {-19.5, false, "a sum between edges"},
        {NaN, true, "not a number"},
        {Infinity, true, "infinite"},
        {1e9 + 0.5, false, "far right, in range"},
        {2147483600.0, false, "near the 32-bit range, exact in doubles"},
        {2147483608.0, true, "2^31, past the 32-bit range"},
        {1e300, true, "beyond 2^300"},
        {1e-310, true, "a denormal"},
        {0.0, false, "0, whose sum is the edge 40"},
    };
    for (const TCase& Case : Cases) {
        std::int32_t Pixel = -1;
        bool Unsettled = false;
        TScreenBatch::Columns(Mapping).Convert(1, &Case.Value, &Pixel, &Unsettled);
        EXPECT_EQ(Unsettled, Case.Unsettled || !DoublesAreDoubles) << Case.Why;
        if (!Unsettled) {
            EXPECT_EQ(Pixel, Mapping.ScreenX(Case.Value)) << Case.Why;
        }
    }
    // A zero scale settles nothing: every coordinate lands on the offset, an edge or not.
    const double Value = 3;
    std::int32_t Pixel = -1;
    bool Unsettled = false;
    TScreenBatch::Columns(TUserMapping(0, 0, -40, 70, -30, 80)).Convert(1, &Value, &Pixel, &Unsettled);
    EXPECT_TRUE(Unsettled);
}

} // namespace
