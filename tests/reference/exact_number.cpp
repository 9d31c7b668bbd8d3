// SPDX-License-Identifier: MIT
#include "reference/exact_number.h"

#include <algorithm>
#include <compare>
#include <stdexcept>

namespace reference {

namespace {

// Computes with exact binary numbers and rounds them to a format in a single step. Sum and Product
// keep every bit. Round and RoundQuotient both end in RoundRatio, Round with One as the
// denominator, so each result is rounded once from the exact value. Magnitudes are not reduced: 1
// x 2^3 and 8 x 2^0 are the same number, so code that adds or compares must align exponents first.
// A format's largest exponent is not checked here.
const mpz_class One(1);

// The number of Format nearest to (-1)^Negative x Numerator / Denominator x 2^Exponent.
TExact RoundRatio(bool Negative, const mpz_class& Numerator, const mpz_class& Denominator, int Exponent,
                  const TFormat& Format)
{
    TExact Result;
    Result.Negative = Negative;
    // Zero has no leading bit to locate, so it leaves here with its sign and exponent 0.
    if (Numerator == 0) return Result;

    // Lead = floor(log2(Numerator / Denominator)).
    int Lead = BitLength(Numerator) - BitLength(Denominator);
    // The bit lengths give the logarithm or one too many; comparing without dividing settles it.
    // For 4/3 the lengths give 3 - 2 = 1, but 4 < 3 x 2, so Lead drops to 0.
    const bool Below = Lead >= 0 ? Numerator < (Denominator << Lead) : (Numerator << -Lead) < Denominator;
    if (Below) --Lead;

    // Last is the weight of the result's last significand bit; the value is Kept + Fraction times
    // 2^Last, with Kept an integer and 0 <= Fraction < 1.
    const int Last = std::max(Lead + Exponent - Format.Precision + 1, Format.MinExponent);
    // Negative when bits must be dropped. Rounding 5 to two bits: Lead 2, Last 1, Shift -1, Kept 2
    // and a fraction of exactly a half. To even it stays 2 (value 4), away from zero it becomes 3
    // (value 6).
    const int Shift = Exponent - Last;
    mpz_class Kept;
    std::strong_ordering FractionToHalf = std::strong_ordering::equal;
    if (Shift < 0 && Denominator == One) {
        // A power-of-two divisor: the fraction is the dropped bits, its first one weighs a half.
        Kept = Numerator >> -Shift;
        const bool Half = mpz_tstbit(Numerator.get_mpz_t(), static_cast<mp_bitcnt_t>(-Shift - 1)) != 0;
        // The lowest set bit lies below the half bit exactly when something non-zero follows it;
        // the numerator is non-zero here, so the scan finds a bit.
        const bool Beyond = mpz_scan1(Numerator.get_mpz_t(), 0) < static_cast<mp_bitcnt_t>(-Shift - 1);
        FractionToHalf =
            !Half ? std::strong_ordering::less : (Beyond ? std::strong_ordering::greater : std::strong_ordering::equal);
    } else {
        const mpz_class Dividend = Shift >= 0 ? mpz_class(Numerator << Shift) : Numerator;
        const mpz_class Divisor = Shift >= 0 ? Denominator : mpz_class(Denominator << -Shift);
        mpz_class Remainder;
        // Both operands are non-negative, so truncation is the floor and 0 <= Remainder < Divisor.
        // 4/3 to two bits: 8 / 3 leaves Kept 2, Remainder 2; 2 against 1 rounds up to 3 x 2^-1.
        mpz_tdiv_qr(Kept.get_mpz_t(), Remainder.get_mpz_t(), Dividend.get_mpz_t(), Divisor.get_mpz_t());
        // Fraction = Remainder / Divisor, against 1/2: Remainder against Divisor - Remainder.
        const int Against = cmp(Remainder, mpz_class(Divisor - Remainder));
        FractionToHalf = Against <=> 0;
    }

    bool Up = FractionToHalf == std::strong_ordering::greater;
    if (FractionToHalf == std::strong_ordering::equal)
        Up = Format.Ties == TTies::AwayFromZero || mpz_tstbit(Kept.get_mpz_t(), 0) != 0;
    if (Up) Kept += 1;
    int LastWeight = Last;
    // Rounding up may carry into a new leading bit: Kept is then exactly 2^Precision.
    if (BitLength(Kept) > Format.Precision) {
        // The dropped bit is zero, so halving is exact. 7 to two bits, ties to even: Kept 3
        // becomes 4, then 2 with weight 2^2, which is 8.
        Kept = Kept >> 1;
        ++LastWeight;
    }
    // Kept may be 0 for a value too small for the format; the sign set at the start survives.
    Result.Magnitude = Kept;
    Result.Exponent = LastWeight;
    return Result;
}

} // namespace

int BitLength(const mpz_class& Magnitude)
{
    // GMP reports a size of 1 for zero, hence the separate case.
    return Magnitude == 0 ? 0 : static_cast<int>(mpz_sizeinbase(Magnitude.get_mpz_t(), 2));
}

std::uint64_t ToUInt64(const mpz_class& Magnitude)
{
    if (BitLength(Magnitude) > 64) throw std::logic_error("reference magnitude wider than 64 bits");
    // Two 32-bit halves: an unsigned long may be 32 bits wide.
    const mpz_class High = Magnitude >> 32;
    const mpz_class Low = Magnitude - (High << 32);
    return (std::uint64_t{High.get_ui()} << 32) | Low.get_ui();
}

mpz_class MagnitudeOf(std::uint64_t Value)
{
    mpz_class Result(static_cast<unsigned long>(Value >> 32));
    Result <<= 32;
    Result += static_cast<unsigned long>(Value & 0xFFFFFFFFu);
    return Result;
}

TExact ExactInteger(std::int64_t Value)
{
    TExact Result;
    Result.Negative = Value < 0;
    // Two's complement magnitude, exact for the most negative value too.
    Result.Magnitude =
        MagnitudeOf(Value < 0 ? ~static_cast<std::uint64_t>(Value) + 1 : static_cast<std::uint64_t>(Value));
    return Result;
}

TExact Negated(TExact Value)
{
    Value.Negative = !Value.Negative;
    return Value;
}

TExact Sum(const TExact& A, const TExact& B)
{
    if (A.IsZero() && B.IsZero()) {
        TExact Zero;
        Zero.Negative = A.Negative && B.Negative;
        return Zero;
    }
    // A zero's exponent means nothing, so it must not take part in the alignment.
    if (A.IsZero()) return B;
    if (B.IsZero()) return A;
    // Aligning to the smaller exponent shifts left only, so no bit is lost: 3 x 2^4 + 1 becomes 48
    // + 1. The width grows with the gap between the exponents.
    const int Exponent = std::min(A.Exponent, B.Exponent);
    const mpz_class MagnitudeA = A.Magnitude << (A.Exponent - Exponent);
    const mpz_class MagnitudeB = B.Magnitude << (B.Exponent - Exponent);
    TExact Result;
    Result.Exponent = Exponent;
    if (A.Negative == B.Negative) {
        Result.Negative = A.Negative;
        Result.Magnitude = MagnitudeA + MagnitudeB;
    } else if (MagnitudeA >= MagnitudeB) {
        // Equal magnitudes of opposite signs give +0.
        Result.Negative = MagnitudeA == MagnitudeB ? false : A.Negative;
        Result.Magnitude = MagnitudeA - MagnitudeB;
    } else {
        Result.Negative = B.Negative;
        Result.Magnitude = MagnitudeB - MagnitudeA;
    }
    return Result;
}

TExact Difference(const TExact& A, const TExact& B)
{
    // Through Sum's zero rules x - x is +0, while -0 - (+0) is -0.
    return Sum(A, Negated(B));
}

TExact Product(const TExact& A, const TExact& B)
{
    TExact Result;
    Result.Negative = A.Negative != B.Negative;
    Result.Magnitude = A.Magnitude * B.Magnitude;
    Result.Exponent = Result.Magnitude == 0 ? 0 : A.Exponent + B.Exponent;
    return Result;
}

bool SameValue(const TExact& A, const TExact& B)
{
    // Zeros are settled before the signs are compared, or -0 and +0 would differ.
    if (A.IsZero() || B.IsZero()) return A.IsZero() && B.IsZero();
    if (A.Negative != B.Negative) return false;
    const int Exponent = std::min(A.Exponent, B.Exponent);
    return mpz_class(A.Magnitude << (A.Exponent - Exponent)) == mpz_class(B.Magnitude << (B.Exponent - Exponent));
}

TExact RoundQuotient(const TExact& Dividend, const TExact& Divisor, const TFormat& Format)
{
    if (Divisor.IsZero() || BitLength(Dividend.Magnitude) > 64 || BitLength(Divisor.Magnitude) > 64)
        throw std::logic_error("reference division outside its 64-bit operands");
    return RoundRatio(Dividend.Negative != Divisor.Negative, Dividend.Magnitude, Divisor.Magnitude,
                      Dividend.Exponent - Divisor.Exponent, Format);
}

TExact Round(const TExact& Value, const TFormat& Format)
{
    return RoundRatio(Value.Negative, Value.Magnitude, One, Value.Exponent, Format);
}

int LeadingExponent(const TExact& Value)
{
    // For 5 x 2^-1 = 2.5 this is -1 + 3 - 1 = 1. A zero would give a meaningless result.
    return Value.Exponent + BitLength(Value.Magnitude) - 1;
}

std::optional<std::int32_t> TruncateToInt32(const TExact& Value)
{
    // Only the integer part counts; beyond 2^33 it is out of range whatever the bits.
    if (Value.IsZero() || LeadingExponent(Value) < 0) return 0;
    // Leaving here also bounds the shift below and keeps Whole under 2^33, so ToUInt64 cannot
    // throw.
    if (LeadingExponent(Value) > 32) return std::nullopt;
    const std::uint64_t Whole = ToUInt64(Value.Exponent >= 0 ? mpz_class(Value.Magnitude << Value.Exponent)
                                                             : mpz_class(Value.Magnitude >> -Value.Exponent));
    constexpr std::uint64_t Limit = std::uint64_t{1} << 31;
    if (Value.Negative) {
        // The negative side reaches one further: 2^31 is accepted here and refused below. The
        // negation is done in 64 bits because 2^31 does not fit an int32.
        if (Whole > Limit) return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(Whole));
    }
    if (Whole >= Limit) return std::nullopt;
    return static_cast<std::int32_t>(Whole);
}

} // namespace reference
