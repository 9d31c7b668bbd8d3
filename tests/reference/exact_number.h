// SPDX-License-Identifier: MIT
#pragma once
// Numbers held exactly as (-1)^Negative x Magnitude x 2^Exponent, and the single rounding step
// by which a floating-point unit turns an exact result into a number of its format. The magnitudes
// are GMP's integers: as wide as a sum of two extended values whose exponents lie thousands of
// bits apart needs.

#include <gmpxx.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace reference {

struct TExact {
    bool Negative = false; // zeros keep their sign, as the hardware's do
    mpz_class Magnitude;   // never negative
    int Exponent = 0;

    bool IsZero() const { return Magnitude == 0; }
};

// The position of Magnitude's highest set bit plus one; 0 for zero.
int BitLength(const mpz_class& Magnitude);
// Value as a magnitude, and a magnitude below 2^64 as its value (GMP's word, unsigned long, may be
// 32 bits wide); std::logic_error for a wider one.
mpz_class MagnitudeOf(std::uint64_t Value);
std::uint64_t ToUInt64(const mpz_class& Magnitude);

TExact ExactInteger(std::int64_t Value);
TExact Negated(TExact Value);
// The exact sum. A zero sum is +0 unless both addends are -0, as when rounding to nearest.
TExact Sum(const TExact& A, const TExact& B);
TExact Difference(const TExact& A, const TExact& B);
TExact Product(const TExact& A, const TExact& B);
// Magnitude and sign compare; -0 equals +0.
bool SameValue(const TExact& A, const TExact& B);

enum class TTies { ToEven, AwayFromZero };

// A binary floating-point format as rounding sees it: Precision significand bits, and the
// weight 2^MinExponent of the last significand bit of its smallest (denormal) numbers. A format
// without denormals takes NoMinExponent. The largest exponent is the caller's to check.
struct TFormat {
    static constexpr int NoMinExponent = std::numeric_limits<int>::min() / 2;
    int Precision;
    int MinExponent;
    TTies Ties;
};

// The number of Format nearest to Dividend / Divisor: its Magnitude is below 2^Precision and
// its Exponent at least MinExponent; a result too small for the format is a zero of the
// quotient's sign. Divisor is non-zero, and both magnitudes fit 64 bits (as the mapping's
// integers and extended values do); std::logic_error for wider ones.
TExact RoundQuotient(const TExact& Dividend, const TExact& Divisor, const TFormat& Format);
TExact Round(const TExact& Value, const TFormat& Format);

// floor(log2 |Value|) for a non-zero value: the weight of its leading bit.
int LeadingExponent(const TExact& Value);

// The value truncated toward zero, or nothing when that lies outside the 32-bit signed range.
std::optional<std::int32_t> TruncateToInt32(const TExact& Value);

} // namespace reference
