// SPDX-License-Identifier: MIT
#include "usercoords/screen_batch.h"

#include "usercoords/screen_batch_kernels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

// A double sum must be a double (FLT_EVAL_METHOD 0, or 1, where only floats are widened): with
// wider intermediates (an x87 unit computing doubles) the bounds would not hold, and every element
// is left to the program's own conversion.
#if FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1
#define PIXLAND_DOUBLE_BATCH true
#else
#define PIXLAND_DOUBLE_BATCH false
#endif

namespace usercoords {

namespace {

// Scales within these keep the bound's terms clear of overflow and of the denormals.
constexpr double Largest = 0x1p300;
constexpr double Smallest = 0x1p-300;

constexpr TBatchUnits AllUnits[] = {TBatchUnits::Portable, TBatchUnits::Sse2, TBatchUnits::Avx2, TBatchUnits::Avx512};

// The widest units the processor has, no wider than PIXLAND_BATCH_UNITS names (for benchmarks and
// for a processor whose wide units run slower than they should); a name not known is ignored.
TBatchUnits FindWidestUnits()
{
    const char* const Named = std::getenv("PIXLAND_BATCH_UNITS");
    TBatchUnits Widest = TBatchUnits::Portable;
    for (const TBatchUnits Units : AllUnits) {
        if (HasBatchUnits(Units)) Widest = Units;
        if (Named != nullptr && std::strcmp(Named, BatchUnitsName(Units)) == 0) break;
    }
    return Widest;
}

} // namespace

bool HasBatchUnits(TBatchUnits Units)
{
#if defined(__x86_64__)
    // A port may make a batch from a constructor that runs before the one that reads the processor.
    __builtin_cpu_init();
    switch (Units) {
    case TBatchUnits::Portable:
    case TBatchUnits::Sse2:
        return true;
    case TBatchUnits::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case TBatchUnits::Avx512:
        return __builtin_cpu_supports("avx512f");
    }
    return false;
#else
    return Units == TBatchUnits::Portable;
#endif
}

TBatchUnits WidestBatchUnits()
{
    static const TBatchUnits Widest = FindWidestUnits();
    return Widest;
}

const char* BatchUnitsName(TBatchUnits Units)
{
    switch (Units) {
    case TBatchUnits::Portable:
        return "portable";
    case TBatchUnits::Sse2:
        return "sse2";
    case TBatchUnits::Avx2:
        return "avx2";
    case TBatchUnits::Avx512:
        return "avx512";
    }
    return "?";
}

TScreenBatch TScreenBatch::Columns(const TUserMapping& Mapping)
{
    return TScreenBatch(Mapping.OffsetX().ToDouble(), Mapping.ScaleX());
}

TScreenBatch TScreenBatch::Rows(const TUserMapping& Mapping)
{
    return TScreenBatch(Mapping.OffsetY().ToDouble(), -Mapping.ScaleY());
}

// The six-byte offset is exact in a double (40 significand bits, exponents within 2^±128), and so
// is 2^-50 |Offset|; the limits are rounded, by far less than the bound's slack.
TScreenBatch::TScreenBatch(double Offset, double Scale)
    : FOffset(Offset), FScale(Scale), FCoarseLimit(0.5 - BoundFactor * (0x1p31 + std::fabs(Offset))),
      FFineLimit(0.5 - BoundFactor * std::fabs(Offset)),
      FUsable(PIXLAND_DOUBLE_BATCH && std::fabs(Scale) >= Smallest && std::fabs(Scale) <= Largest)
{
}

std::size_t TScreenBatch::Settle(std::size_t Count, const double* Values, std::int32_t* Pixels, std::uint32_t* Open,
                                 TBatchUnits Units) const
{
    if (!FUsable) {
        for (std::size_t I = 0; I < Count; ++I)
            Open[I] = static_cast<std::uint32_t>(I);
        return Count;
    }
    const TSettleTerms Terms{FOffset, FScale, FCoarseLimit, FFineLimit};
    std::size_t Left = 0;
    switch (Units) {
#if defined(__x86_64__)
    case TBatchUnits::Sse2:
        Left = SettleSse2(Terms, Count, Values, Pixels, Open);
        break;
    case TBatchUnits::Avx2:
        Left = SettleAvx2(Terms, Count, Values, Pixels, Open);
        break;
    case TBatchUnits::Avx512:
        Left = SettleAvx512(Terms, Count, Values, Pixels, Open);
        break;
#endif
    default:
        Left = SettlePortable(Terms, Count, Values, Pixels, Open);
        break;
    }
    std::size_t Kept = 0;
    for (std::size_t I = 0; I < Left; ++I)
        if (!SettleFinely(Terms, Values[Open[I]], Pixels[Open[I]])) Open[Kept++] = Open[I];
    return Kept;
}

bool TScreenBatch::SettleOne(double Value, std::int32_t& Pixel) const
{
    return FUsable && SettleFinely({FOffset, FScale, FCoarseLimit, FFineLimit}, Value, Pixel);
}

std::size_t TScreenBatch::Convert(std::size_t Count, const double* Values, std::int32_t* Pixels, bool* Unsettled) const
{
    std::uint32_t Open[ChunkLength];
    std::size_t Total = 0;
    for (std::size_t Start = 0; Start < Count; Start += ChunkLength) {
        const std::size_t Length = std::min(ChunkLength, Count - Start);
        const std::size_t Left = Settle(Length, Values + Start, Pixels + Start, Open, WidestBatchUnits());
        std::fill_n(Unsettled + Start, Length, false);
        for (std::size_t I = 0; I < Left; ++I) {
            Unsettled[Start + Open[I]] = true;
            Pixels[Start + Open[I]] = 0;
        }
        Total += Left;
    }
    return Total;
}

namespace {

// Whether Sum = Offset + Product and Product = Scale x Value, each rounded to a double, are both
// exact: then so is every step of the extended arithmetic, and its sum is Sum, on a pixel edge or
// not. Each rounding's error comes out exactly: the product's by Dekker's method on Veltkamp's
// split (no fused multiply-add, which not every unit has), the sum's by Knuth's. Nothing on the
// way overflows (|Sum| < 2^31 and |Offset| < 2^127 keep |Product| below 2^128 and, with the
// scale from 2^-300 up, |Value| below 2^428); a product below 2^-900, whose error could fall
// among the denormals, is never taken for exact.
bool ExactInDoubles(const TSettleTerms& Terms, double Value, double Product, double Sum)
{
    if (Product != 0 && !(std::fabs(Product) >= 0x1p-900)) return false;
    constexpr double Splitter = 0x1p27 + 1;
    const double ScaleSplit = Splitter * Terms.Scale, ValueSplit = Splitter * Value;
    const double ScaleHigh = ScaleSplit - (ScaleSplit - Terms.Scale), ScaleLow = Terms.Scale - ScaleHigh;
    const double ValueHigh = ValueSplit - (ValueSplit - Value), ValueLow = Value - ValueHigh;
    const double ProductError =
        ((ScaleHigh * ValueHigh - Product) + ScaleHigh * ValueLow + ScaleLow * ValueHigh) + ScaleLow * ValueLow;
    if (ProductError != 0) return false;
    const double Taken = Sum - Terms.Offset;
    return (Terms.Offset - (Sum - Taken)) + (Product - Taken) == 0;
}

} // namespace

bool SettleFinely(const TSettleTerms& Terms, double Value, std::int32_t& Pixel)
{
    const double Product = Terms.Scale * Value;
    const double A = Terms.Offset + Product;
    // NaN fails the comparison; a double outside the 32-bit range must not be converted.
    if (!(std::fabs(A) < 0x1p31)) return false;
    const auto Truncated = static_cast<std::int32_t>(A);
    const double Edge = std::fabs(std::fabs(A - Truncated) - 0.5);
    if (!(Edge + BoundFactor * std::fabs(A) < Terms.FineLimit) && !ExactInDoubles(Terms, Value, Product, A))
        return false;
    Pixel = Truncated;
    return true;
}

std::size_t SettlePortable(const TSettleTerms& Terms, std::size_t Count, const double* Values, std::int32_t* Pixels,
                           std::uint32_t* Open)
{
    // Eight values at a time without a branch; only a group with an open value branches, to note
    // its indices.
    constexpr std::size_t Group = 8;
    std::size_t Left = 0;
    for (std::size_t Start = 0; Start < Count; Start += Group) {
        const std::size_t Length = std::min(Group, Count - Start);
        bool Settled[Group];
        bool Every = true;
        for (std::size_t I = 0; I < Length; ++I) {
            const double A = Terms.Offset + Terms.Scale * Values[Start + I];
            // A sum outside the 32-bit range must not be converted; as pixel 0 it leaves D = A,
            // far from the settled band, as NaN leaves D NaN.
            const auto Pixel = static_cast<std::int32_t>(std::fabs(A) < 0x1p31 ? A : 0.0);
            const double Edge = std::fabs(std::fabs(A - Pixel) - 0.5);
            Pixels[Start + I] = Pixel;
            Settled[I] = Edge < Terms.CoarseLimit;
            Every &= Settled[I];
        }
        if (Every) continue;
        for (std::size_t I = 0; I < Length; ++I)
            if (!Settled[I]) Open[Left++] = static_cast<std::uint32_t>(Start + I);
    }
    return Left;
}

} // namespace usercoords
