// SPDX-License-Identifier: MIT
#include "compare/exact_mapping.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A whole number below 2^128 in two halves: what every processor's 64-bit product needs, with
// or without a 128-bit type.
struct TWide {
    std::uint64_t Low;
    std::uint64_t High;
};

TWide Multiply(std::uint64_t A, std::uint64_t B)
{
    // Four 32 x 32-bit products, each below 2^64.
    const std::uint64_t Mask = 0xFFFFFFFF;
    const std::uint64_t LowLow = (A & Mask) * (B & Mask);
    const std::uint64_t LowHigh = (A & Mask) * (B >> 32);
    const std::uint64_t HighLow = (A >> 32) * (B & Mask);
    const std::uint64_t HighHigh = (A >> 32) * (B >> 32);
    const std::uint64_t Middle = (LowLow >> 32) + (LowHigh & Mask) + (HighLow & Mask);
    return {(Middle << 32) | (LowLow & Mask), HighHigh + (LowHigh >> 32) + (HighLow >> 32) + (Middle >> 32)};
}

// A double as Significand x 2^Exponent, Significand a whole number below 2^53.
struct TBinary {
    bool Negative;
    std::uint64_t Significand;
    int Exponent;
};

TBinary Decompose(double Value)
{
    const auto Bits = std::bit_cast<std::uint64_t>(Value);
    const int Field = static_cast<int>((Bits >> 52) & 0x7FF);
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    // A subnormal's exponent field 0 counts as 1, without the implicit bit.
    if (Field == 0) return {(Bits >> 63) != 0, Fraction, -1074};
    return {(Bits >> 63) != 0, Fraction | (std::uint64_t{1} << 52), Field - 1075};
}

// An exact sum of products of a whole number and a double, in two's complement over fixed
// binary places: bit 0 stands for 2^-1074, the least a double holds. A product is below 2^116
// (a factor below 2^63, a significand below 2^53) at bit 2045 at most; 36 limbs leave room for
// the carries of a few such terms.
class TExactSum {
public:
    void Add(std::int64_t Factor, double Value)
    {
        const TBinary Binary = Decompose(Value);
        if (Factor == 0 || Binary.Significand == 0) return;
        const bool Negative = (Factor < 0) != Binary.Negative;
        const std::uint64_t Magnitude =
            Factor < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(Factor) : static_cast<std::uint64_t>(Factor);
        const TWide Product = Multiply(Magnitude, Binary.Significand);
        const int Shift = Binary.Exponent + 1074;
        const int Limb = Shift / 64;
        const int Bit = Shift % 64;
        // The product shifted into three limbs.
        const std::uint64_t Parts[3] = {Product.Low << Bit,
                                        Bit == 0 ? Product.High : (Product.High << Bit) | (Product.Low >> (64 - Bit)),
                                        Bit == 0 ? 0 : Product.High >> (64 - Bit)};
        if (Negative)
            Subtract(Parts, Limb);
        else
            AddParts(Parts, Limb);
    }

    // -1, 0 or 1.
    int Sign() const
    {
        if ((FLimbs.back() >> 63) != 0) return -1;
        for (const std::uint64_t Limb : FLimbs)
            if (Limb != 0) return 1;
        return 0;
    }

private:
    void AddParts(const std::uint64_t (&Parts)[3], int Limb)
    {
        std::uint64_t Carry = 0;
        for (int I = Limb; I < LimbCount; ++I) {
            const std::uint64_t Part = I - Limb < 3 ? Parts[I - Limb] : 0;
            if (I - Limb >= 3 && Carry == 0) break;
            const std::uint64_t Sum = FLimbs[I] + Part;
            const std::uint64_t Next = (Sum < Part ? 1 : 0) + (Sum + Carry < Sum ? 1 : 0);
            FLimbs[I] = Sum + Carry;
            Carry = Next;
        }
    }

    void Subtract(const std::uint64_t (&Parts)[3], int Limb)
    {
        std::uint64_t Borrow = 0;
        for (int I = Limb; I < LimbCount; ++I) {
            const std::uint64_t Part = I - Limb < 3 ? Parts[I - Limb] : 0;
            if (I - Limb >= 3 && Borrow == 0) break;
            const std::uint64_t Difference = FLimbs[I] - Part;
            const std::uint64_t Next = (FLimbs[I] < Part ? 1 : 0) + (Difference < Borrow ? 1 : 0);
            FLimbs[I] = Difference - Borrow;
            Borrow = Next;
        }
    }

    static constexpr int LimbCount = 36;
    std::array<std::uint64_t, LimbCount> FLimbs{};
};

constexpr std::int64_t Largest = std::int64_t{1} << 53;

// Size (A - B) / (C - D) in doubles, C > D, to a few units in the last place; absent where the
// quotient is surely 2^53 or more in magnitude. Differences and quotient are taken apart into
// significand and power of two, so that no step overflows or underflows: the estimate is a
// double's everywhere, whatever long double is on this processor.
std::optional<double> EstimatedQuotient(int Size, double A, double B, double C, double D)
{
    // Halved where a difference could overflow; a number that large halves exactly.
    const auto Difference = [](double High, double Low) {
        int Exponent = 0;
        if (std::fabs(High) >= 0x1p1022 || std::fabs(Low) >= 0x1p1022) {
            High /= 2;
            Low /= 2;
            Exponent = 1;
        }
        // A difference of doubles that lands among the subnormals is exact.
        int Own = 0;
        const double Fraction = std::frexp(High - Low, &Own);
        return std::pair{Fraction, Exponent + Own};
    };
    const auto [Numerator, NumeratorExponent] = Difference(A, B);
    const auto [Denominator, DenominatorExponent] = Difference(C, D);
    // Size below 2^31 and both fractions in [1/2, 1): the scaled quotient from 1/2 to 2^32.
    const double Scaled = Size * Numerator / Denominator;
    // Exact but where it overflows (the quotient far beyond 2^53) or lands among the subnormals
    // (the quotient far below 1, its truncation 0 all the same).
    const double Estimate = std::ldexp(Scaled, NumeratorExponent - DenominatorExponent);
    // Beyond 2^53 by more than the estimate's error.
    if (std::fabs(Estimate) >= 0x1.0001p53) return std::nullopt;
    return Estimate;
}

// trunc(Size (A - B) / (C - D)), exactly.
std::optional<std::int64_t> ExactQuotient(int Size, double A, double B, double C, double D)
{
    if (C == D) return std::nullopt;
    if (C < D) {
        // The same quotient with both differences negated: the divisor positive.
        std::swap(A, B);
        std::swap(C, D);
    }
    if (Size == 0 || A == B) return 0;
    // Sign of Size (A - B) - K (C - D).
    const auto Compare = [&](std::int64_t K) {
        TExactSum Sum;
        Sum.Add(Size, A);
        Sum.Add(-std::int64_t{Size}, B);
        Sum.Add(-K, C);
        Sum.Add(K, D);
        return Sum.Sign();
    };
    // Within a few units of the quotient; then stepped to it.
    const std::optional<double> Estimate = EstimatedQuotient(Size, A, B, C, D);
    if (!Estimate) return std::nullopt;
    // Four roundings put the estimate within a few units in its last place of the quotient: away
    // from a whole number by more than that, its truncation is the quotient's.
    const double Magnitude = std::fabs(*Estimate);
    const double Fraction = Magnitude - std::floor(Magnitude);
    const double Margin = Magnitude * 16 * std::numeric_limits<double>::epsilon();
    if (Fraction > Margin && 1 - Fraction > Margin) return static_cast<std::int64_t>(*Estimate);
    auto K = static_cast<std::int64_t>(*Estimate);
    if (A > B) {
        // The largest K >= 0 with K (C - D) <= Size (A - B).
        if (K < 0) K = 0;
        while (Compare(K) < 0)
            --K;
        while (Compare(K + 1) >= 0)
            ++K;
    } else {
        // The smallest K <= 0 with K (C - D) >= Size (A - B).
        if (K > 0) K = 0;
        while (Compare(K) > 0)
            ++K;
        while (Compare(K - 1) <= 0)
            --K;
    }
    if (K >= Largest || K <= -Largest) return std::nullopt;
    return K;
}

} // namespace

std::optional<std::int64_t> ExactScreenX(int Width, double XMin, double XMax, double X)
{
    return ExactQuotient(Width, X, XMin, XMax, XMin);
}

std::optional<std::int64_t> ExactScreenY(int Height, double YMin, double YMax, double Y)
{
    return ExactQuotient(Height, YMax, Y, YMax, YMin);
}
