// SPDX-License-Identifier: MIT
#include "usercoords/screen_batch.h"

#include <cfloat>
#include <cmath>

// A double sum must be a double: with wider intermediates (an x87 unit computing doubles) nothing
// here would hold, and every element is left to the program's own conversion.
#if FLT_EVAL_METHOD == 0
#define TRIANGLE_DOUBLE_BATCH 1
#else
#define TRIANGLE_DOUBLE_BATCH 0
#endif

namespace usercoords {

namespace {

// Beyond these the halves of a product could leave the range of normal doubles.
constexpr double Largest = 0x1p300;
constexpr double Smallest = 0x1p-300;
// Veltkamp's constant: multiplying by 2^27 + 1 splits a double into two of 26 bits.
constexpr double Splitter = 134217729.0;
// Adding and taking away 1.5 x 2^52 rounds a double below 2^51 to the nearest whole number.
constexpr double RoundingShift = 0x1.8p52;
// Sums whose nearest whole number lies this far out are left to the program: its pixel may
// fail the 32-bit range.
constexpr double Beyond = 2147483644.0;

} // namespace

TScreenBatch TScreenBatch::Columns(const TUserMapping& Mapping)
{
    return TScreenBatch(Mapping.OffsetX().ToDouble(), Mapping.ScaleX());
}

TScreenBatch TScreenBatch::Rows(const TUserMapping& Mapping)
{
    return TScreenBatch(Mapping.OffsetY().ToDouble(), -Mapping.ScaleY());
}

TScreenBatch::TScreenBatch(double Offset, double Scale)
    : FOffset(Offset), FScale(Scale), FScaleHigh(0), FScaleLow(0),
      FUsable(TRIANGLE_DOUBLE_BATCH && std::fabs(Scale) >= Smallest && std::fabs(Scale) <= Largest)
{
    const double Split = Splitter * Scale;
    FScaleHigh = FUsable ? Split - (Split - Scale) : 0;
    FScaleLow = FUsable ? Scale - FScaleHigh : 0;
}

std::size_t TScreenBatch::Convert(std::size_t Count, const double* Values, std::int32_t* Pixels,
                                  bool* Unsettled) const
{
    // Copies: Unsettled's stores could otherwise write to the members, for all the compiler knows.
    const double Offset = FOffset, Scale = FScale, ScaleHigh = FScaleHigh, ScaleLow = FScaleLow;
    const bool Usable = FUsable;
    std::size_t Open = 0;
    for (std::size_t I = 0; I < Count; ++I) {
        const double V = Values[I];
        const double Magnitude = std::fabs(V);
        // NaN fails both comparisons. Here and below & and | rather than && and ||: no branch
        // that random coordinates would mispredict half the time.
        const bool InRange = (Magnitude <= Largest) & ((Magnitude >= Smallest) | (V == 0));
        const double X = InRange ? V : 0;

        // Scale x X = High + Low exactly (Dekker).
        const double High = Scale * X;
        const double Split = Splitter * X;
        const double XHigh = Split - (Split - X);
        const double XLow = X - XHigh;
        const double Low = ((ScaleHigh * XHigh - High) + ScaleHigh * XLow + ScaleLow * XHigh) + ScaleLow * XLow;

        // Offset + High = Sum + SumError exactly (Knuth). Where the offset and the product nearly
        // cancel, Low and so Rest can be whole pixels: Sum + Rest is summed again (Total + Left),
        // E = Total + Left within Rest's one rounding.
        const double Sum = Offset + High;
        const double Back = Sum - Offset;
        const double SumError = (Offset - (Sum - Back)) + (High - Back);
        const double Rest = SumError + Low;
        const double Total = Sum + Rest;
        const double TotalBack = Total - Sum;
        const double Left = (Sum - (Total - TotalBack)) + (Rest - TotalBack);

        // The nearest whole number to the total, and E's distance from it (Total - Nearest is
        // exact).
        const double Nearest = (Total + RoundingShift) - RoundingShift;
        const double Distance = (Total - Nearest) + Left;
        // The program's two roundings move s at most 2^-63 (|Offset| + |Scale x X|) from E; the
        // margin takes 2^-60 of it, and Distance's own rounding besides.
        const double Margin = 0x1p-60 * (std::fabs(Offset) + std::fabs(High)) + 0x1p-1000;
        const bool Settled = Usable & InRange & (std::fabs(Nearest) <= Beyond) &
                             (std::fabs(Distance) * (1 - 0x1p-50) > Margin);

        // Truncation toward zero of E, which lies on Distance's side of Nearest.
        const auto Whole = static_cast<std::int32_t>(Settled ? Nearest : 0);
        Pixels[I] = Whole - ((Whole > 0) & (Distance < 0)) + ((Whole < 0) & (Distance > 0));
        Unsettled[I] = !Settled;
        Open += !Settled;
    }
    return Open;
}

} // namespace usercoords
