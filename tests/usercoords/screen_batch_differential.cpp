// SPDX-License-Identifier: MIT
// The long check of the batches: COUNT coordinates (10^8 unless given) in many windows (the
// figure's, reversed bounds, huge and tiny scales, offsets that the products cancel, sizes up to
// the 32-bit range), half of them converted as columns and half as rows by
// TScreenBatch::ConvertAll, as libpixland's batches convert them, on every unit this processor
// has, in batches of every length from 1 to 6000, against TUserMapping::ScreenX and ScreenY one by
// one: the same pixel and the same error everywhere. Three in five coordinates are made to land
// within a few ulps of a whole pixel, about two in three of those within 2^-40 of it, where the
// doubles must leave the pixel to the program; one in forty near the ends of the 32-bit range; one
// in forty any bits at all (NaN, infinities, denormals).
//
//   screen_batch_differential [COUNT]
//
// Prints what it compared and how long it took; exit code 1 and the first differences when any.

#include "usercoords/screen_batch.h"

#include "system/exceptions.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using usercoords::TBatchUnits;
using usercoords::TScreenBatch;
using usercoords::TUserMapping;

constexpr std::size_t WindowLength = 1 << 15;

struct TWindow {
    int Width, Height;
    double XMin, XMax, YMin, YMax;
};

struct TResult {
    std::int32_t Pixel = 0;
    int Error = 0;
    friend bool operator==(const TResult&, const TResult&) = default;
};

// The program's pixel, 0 after an error, and the error's kind, 0 for none.
TResult OnePoint(const TUserMapping& Mapping, bool Rows, double Value)
{
    TResult Result;
    try {
        Result.Pixel = Rows ? Mapping.ScreenY(Value) : Mapping.ScreenX(Value);
    } catch (const EZeroDivide&) {
        Result.Error = 1;
    } catch (const EInvalidOp&) {
        Result.Error = 2;
    } catch (const EOverflow&) {
        Result.Error = 3;
    }
    return Result;
}

// The windows: a table of the kinds that matter, then random ones whose places run from 2^-60 to
// 2^60, spans down to 2^-50 of their place (scales up to 2^141 pixels a unit), sizes of every
// order, bounds either way round. Each must make a mapping.
class TWindows {
public:
    explicit TWindows(std::mt19937_64& Random) : FRandom(Random) {}

    TWindow Next()
    {
        static const TWindow Table[] = {
            {270, 275, -40, 70, -30, 80},
            {269, 274, 70, -40, 80, -30},
            {1024, 768, -1, 1, 1, -1},
            {2147483647, 2147483647, -1e-3, 1e-3, 0.1, 0.1 + 1e-9},
            {1000, 1000, 1e15, 1e15 + 1024, -1e-300, 1e-300},
            {7, 13, -0.1, 0.7, -1.0 / 3, 2.0 / 3},
            {65536, 65536, 0, 1e-250, -1e250, 1e250},
            {3, 3, 1e-30, 2e-30, -5e20, -4e20},
        };
        if (FIndex < std::size(Table)) return Table[FIndex++];
        std::uniform_int_distribution<int> Place(-60, 60);
        std::uniform_int_distribution<int> Narrowing(-50, 5);
        std::uniform_int_distribution<int> SizeBits(0, 31);
        std::bernoulli_distribution Coin(0.5);
        for (;;) {
            const int XPlace = Place(FRandom);
            const int YPlace = Place(FRandom);
            const double XLow = std::ldexp(Coin(FRandom) ? -1.0 : 1.0, XPlace);
            const double YLow = std::ldexp(Coin(FRandom) ? -1.0 : 1.0, YPlace);
            const int XNarrowing = Narrowing(FRandom);
            const int YNarrowing = Narrowing(FRandom);
            const double XSpan = std::ldexp(Coin(FRandom) ? -1.37 : 1.37, XPlace + XNarrowing);
            const double YSpan = std::ldexp(Coin(FRandom) ? -1.0 : 1.0, YPlace + YNarrowing);
            // Two in three hold the origin or lie near it, at most 1024 pixels wide: offsets and
            // sums below 2^11, where the doubles resolve 2^-40 and the edges lie closest.
            const bool NearOrigin = std::bernoulli_distribution(2.0 / 3)(FRandom);
            const int WidthBits = SizeBits(FRandom) % (NearOrigin ? 11 : 32);
            const int HeightBits = SizeBits(FRandom) % (NearOrigin ? 11 : 32);
            const int Width = static_cast<int>(std::uniform_int_distribution<std::int64_t>(
                std::int64_t{1} << WidthBits >> 1, (std::int64_t{1} << WidthBits) - 1)(FRandom));
            const int Height = static_cast<int>(std::uniform_int_distribution<std::int64_t>(
                std::int64_t{1} << HeightBits >> 1, (std::int64_t{1} << HeightBits) - 1)(FRandom));
            const double XStart = NearOrigin ? -0.3 * XSpan : XLow * 0.7;
            const double YStart = NearOrigin ? -0.6 * YSpan : YLow;
            const TWindow Window{Width, Height, XStart, XStart + XSpan, YStart, YStart + YSpan};
            try {
                TUserMapping(Window.Width, Window.Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax);
                return Window;
            } catch (const EMathError&) {
                // A window the program refuses has no pixels to compare: draw another.
            }
        }
    }

private:
    std::mt19937_64& FRandom;
    std::size_t FIndex = 0;
};

double Moved(double Value, int Ulps)
{
    const double Toward = Ulps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (int Step = 0; Step < std::abs(Ulps); ++Step)
        Value = std::nextafter(Value, Toward);
    return Value;
}

struct TCoordinates {
    std::vector<double> Values;
    // How many were made to land near a whole pixel, and how many of them the program's own sum
    // puts within 2^-40 of it.
    std::size_t NearEdges = 0, Within = 0;
};

// Coordinates of one axis: Offset + Scale x V is the sum, Low ... High the window, Size its pixels.
TCoordinates Coordinates(std::mt19937_64& Random, const TUserMapping& Mapping, bool Rows, std::int64_t Size, double Low,
                         double High)
{
    const double Offset = (Rows ? Mapping.OffsetY() : Mapping.OffsetX()).ToDouble();
    const double Scale = Rows ? -Mapping.ScaleY() : Mapping.ScaleX();
    std::uniform_int_distribution<int> Kind(0, 39);
    // Three in four pixels among the first 4096, where a sum in doubles resolves 2^-40.
    std::uniform_int_distribution<std::int64_t> Pixel(-2, Size + 2);
    std::uniform_int_distribution<std::int64_t> FirstPixels(-2, std::min<std::int64_t>(Size, 4096) + 2);
    std::uniform_int_distribution<int> Ulps(-3, 3);
    std::uniform_int_distribution<int> RangeEnd(0, 3);
    std::uniform_real_distribution<double> Across(-0.5, 1.5);
    std::uniform_int_distribution<std::uint64_t> Bits;
    TCoordinates Result;
    Result.Values.reserve(WindowLength);
    while (Result.Values.size() < WindowLength) {
        const int What = Kind(Random);
        if (What <= 24) {
            // On an edge: a pixel of the window (or one of the range's ends), the coordinate whose
            // sum in doubles lands nearest to it, moved by a few ulps.
            constexpr double Ends[] = {-2147483649.0, -2147483648.0, 2147483647.0, 2147483648.0};
            const std::int64_t Drawn = What % 4 == 0 ? Pixel(Random) : FirstPixels(Random);
            const int End = RangeEnd(Random);
            const double Target = What < 24 ? static_cast<double>(Drawn) : Ends[End];
            const int Moves = Ulps(Random);
            const double Value = Moved((Target - Offset) / Scale, Moves);
            if (!std::isfinite(Value)) continue;
            Result.Values.push_back(Value);
            ++Result.NearEdges;
            const Extended Sum = Rows ? Mapping.ExtendedScreenY(Value) : Mapping.ExtendedScreenX(Value);
            const double Distance = fpu::StoreDouble(fpu::Sub(Sum, Extended(Target)));
            Result.Within += std::fabs(Distance) <= 0x1p-40;
        } else if (What < 39) {
            const double Where = Across(Random);
            Result.Values.push_back(Low + (High - Low) * Where);
        } else {
            Result.Values.push_back(std::bit_cast<double>(Bits(Random)));
        }
    }
    return Result;
}

struct TTally {
    std::size_t Compared = 0, NearEdges = 0, Within = 0, Failures = 0, Differences = 0;
};

// Every unit's batch of one axis against the one-point conversions.
void CompareAxis(std::mt19937_64& Random, const TUserMapping& Mapping, bool Rows, const TCoordinates& Coordinates,
                 const std::vector<TBatchUnits>& Units, TTally& Tally)
{
    std::uniform_int_distribution<std::size_t> Lengths(1, 6000);
    const std::vector<double>& Values = Coordinates.Values;
    std::vector<TResult> Expected(Values.size());
    for (std::size_t I = 0; I < Values.size(); ++I) {
        Expected[I] = OnePoint(Mapping, Rows, Values[I]);
        Tally.Failures += Expected[I].Error != 0;
    }
    const TScreenBatch Batch = Rows ? TScreenBatch::Rows(Mapping) : TScreenBatch::Columns(Mapping);
    std::vector<std::int32_t> Pixels(Values.size());
    std::vector<int> Errors(Values.size());
    for (const TBatchUnits Unit : Units) {
        std::fill(Errors.begin(), Errors.end(), 0);
        std::fill(Pixels.begin(), Pixels.end(), -7);
        // Batches of every length from 1 to 6000 at every alignment, so that the vector loops' last
        // few values and the chunks' ends fall everywhere; each open index gets what the library
        // gives it: the program's conversion, an error leaving 0.
        for (std::size_t Start = 0, Length = 0; Start < Values.size(); Start += Length) {
            Length = std::min(Values.size() - Start, Lengths(Random));
            Batch.ConvertAll(
                Length, Values.data() + Start, Pixels.data() + Start,
                [&](std::size_t I) {
                    const TResult Result = OnePoint(Mapping, Rows, Values[Start + I]);
                    Pixels[Start + I] = Result.Pixel;
                    Errors[Start + I] = Result.Error;
                },
                Unit);
        }
        for (std::size_t I = 0; I < Values.size(); ++I) {
            if (TResult{Pixels[I], Errors[I]} == Expected[I]) continue;
            if (++Tally.Differences <= 10)
                std::printf("DIFFERENCE on %s: scale %a, offset %a, %s of %a: batch %d (error %d), one by one %d "
                            "(error %d)\n",
                            usercoords::BatchUnitsName(Unit), Rows ? Mapping.ScaleY() : Mapping.ScaleX(),
                            (Rows ? Mapping.OffsetY() : Mapping.OffsetX()).ToDouble(), Rows ? "row" : "column",
                            Values[I], Pixels[I], Errors[I], Expected[I].Pixel, Expected[I].Error);
        }
    }
    Tally.Compared += Values.size();
    Tally.NearEdges += Coordinates.NearEdges;
    Tally.Within += Coordinates.Within;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t Count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
    const TFloatEnvironmentScope Scope;
    std::vector<TBatchUnits> Units;
    std::string Names;
    for (const TBatchUnits Unit : {TBatchUnits::Portable, TBatchUnits::Sse2, TBatchUnits::Avx2, TBatchUnits::Avx512}) {
        if (!usercoords::HasBatchUnits(Unit)) continue;
        Units.push_back(Unit);
        Names += std::string(Names.empty() ? "" : ", ") + usercoords::BatchUnitsName(Unit);
    }

    const auto Start = std::chrono::steady_clock::now();
    std::mt19937_64 Random(20261216);
    TWindows Windows(Random);
    TTally Tally;
    std::size_t WindowCount = 0;
    while (Tally.Compared < Count) {
        const TWindow Window = Windows.Next();
        const TUserMapping Mapping(Window.Width, Window.Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax);
        const TCoordinates Xs = Coordinates(Random, Mapping, false, Window.Width, Window.XMin, Window.XMax);
        CompareAxis(Random, Mapping, false, Xs, Units, Tally);
        const TCoordinates Ys = Coordinates(Random, Mapping, true, Window.Height, Window.YMax, Window.YMin);
        CompareAxis(Random, Mapping, true, Ys, Units, Tally);
        ++WindowCount;
    }
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::printf("%s arithmetic, units %s: %zu coordinates in %zu windows, each as a column or a row, %zu near a "
                "whole pixel (%zu of them within 2^-40), %zu errors; %zu differences; %.1f s\n",
                ArithmeticName(), Names.c_str(), Tally.Compared, WindowCount, Tally.NearEdges, Tally.Within,
                Tally.Failures, Tally.Differences, Seconds);
    // The coordinates must be what this check is for: many within 2^-40 of an edge, some errors.
    if (Tally.Within * 4 < Tally.Compared || Tally.Failures == 0) {
        std::printf("too few coordinates near the edges or failing: the check proves little\n");
        return 1;
    }
    return Tally.Differences == 0 ? 0 : 1;
}
