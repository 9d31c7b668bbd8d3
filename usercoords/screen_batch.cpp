// SPDX-License-Identifier: MIT
#include "usercoords/screen_batch.h"

#include <cfloat>
#include <cmath>

// A double sum must be a double: with wider intermediates (an x87 unit computing doubles) the
// bounds would not hold, and every element is left to the program's own conversion.
#if FLT_EVAL_METHOD == 0
#define TRIANGLE_DOUBLE_BATCH true
#else
#define TRIANGLE_DOUBLE_BATCH false
#endif

namespace usercoords {

namespace {

// Within these no product of a scale and a coordinate overflows or falls among the denormals.
constexpr double Largest = 0x1p300;
constexpr double Smallest = 0x1p-300;
// Adding and taking away 1.5 x 2^52 rounds a double below 2^51 to the nearest whole number.
constexpr double RoundingShift = 0x1.8p52;
// Sums this far out are left to the program: its pixel may fail the 32-bit range.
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
    : FOffset(Offset), FScale(Scale),
      FUsable(TRIANGLE_DOUBLE_BATCH && std::fabs(Scale) >= Smallest && std::fabs(Scale) <= Largest)
{
}

std::size_t TScreenBatch::Convert(std::size_t Count, const double* Values, std::int32_t* Pixels, bool* Unsettled) const
{
    // Copies: Unsettled's stores could otherwise write to the members, for all the compiler knows.
    const double Offset = FOffset;
    const double Scale = FScale;
    const bool Usable = FUsable;
    std::size_t Open = 0;
    for (std::size_t I = 0; I < Count; ++I) {
        const double V = Values[I];
        const double Magnitude = std::fabs(V);
        // NaN fails both comparisons. Here and below & and | rather than && and ||: no branch
        // that random coordinates would mispredict half the time.
        const bool InRange = (Magnitude <= Largest) & ((Magnitude >= Smallest) | (V == 0));
        const double X = InRange ? V : 0;

        const double High = Scale * X;
        const double Sum = Offset + High;
        // The nearest whole number; Sum - Nearest is exact.
        const double Nearest = (Sum + RoundingShift) - RoundingShift;
        const double Distance = std::fabs(Sum - Nearest);
        // 2^-53 (|A| + |High|) and 2^-63 (|Offset| + |High|) with room to spare.
        const double Margin = 0x1p-51 * (std::fabs(Sum) + std::fabs(High) + std::fabs(Offset)) + 0x1p-1000;
        const bool Settled = Usable & InRange & (std::fabs(Sum) <= Beyond) & (Distance > Margin);

        // The conversion truncates toward zero, as the program does.
        Pixels[I] = static_cast<std::int32_t>(Settled ? Sum : 0);
        Unsettled[I] = !Settled;
        Open += !Settled;
    }
    return Open;
}

} // namespace usercoords
