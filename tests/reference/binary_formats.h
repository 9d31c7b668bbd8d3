// SPDX-License-Identifier: MIT
#pragma once
// The program's number formats as bit layouts: 80-bit extended (the x87 registers), the IEEE
// double, and the six-byte real; each decoded to an exact number and encoded back from one.

#include "reference/exact_number.h"
#include "reference/fault.h"

#include <array>
#include <cstdint>

namespace reference {

// 64-bit significand with an explicit integer bit, 15-bit exponent biased by 16383, no floor
// beyond the denormals' 2^-16445.
inline constexpr TFormat ExtendedFormat{64, -16445, TTies::ToEven};
inline constexpr TFormat DoubleFormat{53, -1074, TTies::ToEven};
// 40 significand bits; a tie goes away from zero. There are no denormals: the range is checked
// after rounding.
inline constexpr TFormat Real6Format{40, TFormat::NoMinExponent, TTies::AwayFromZero};

// Significand bytes 0-7 least significant first, then the exponent and sign in bytes 8-9.
using TExtendedBytes = std::array<std::uint8_t, 10>;
// Byte 0 the exponent biased by 129; bytes 1-5 the fraction, least significant first, sign on top.
using TReal6Bytes = std::array<std::uint8_t, 6>;

// What an extended bit pattern holds. Unnormals, pseudo-infinities and pseudo-NaNs (a clear
// integer bit with a non-zero exponent) are unsupported: the unit rejects them as invalid
// operands. Pseudo-denormals (set integer bit, zero exponent) are read with exponent 1.
enum class TExtendedKind { Finite, Infinity, NaN, Unsupported };

struct TDecodedExtended {
    TExtendedKind Kind = TExtendedKind::Finite;
    TExact Value; // the finite value; for an infinity only its sign
};

TDecodedExtended DecodeExtended(const TExtendedBytes& Bytes);
// A value with at most 64 significant bits within the extended range.
TExtendedBytes EncodeExtended(const TExact& Value);

// A finite double.
TExact DecodeDouble(double Value);
// A value of the double format (as Round(..., DoubleFormat) yields) below 2^1024.
double EncodeDouble(const TExact& Value);

// Narrowing to a six-byte real: rounds to 40 bits, a tie away from zero, then zero below 2^-128
// and Overflow from 2^127 on. NaNs and unsupported patterns are InvalidOp, infinities Overflow.
TReal6Bytes NarrowToReal6(const TDecodedExtended& Value);
TReal6Bytes NarrowToReal6(const TExact& Value);
// The exact value; zero when the exponent byte is 0.
TExact WidenReal6(const TReal6Bytes& Bytes);

} // namespace reference
