// SPDX-License-Identifier: MIT
#pragma once
// A six-byte real number.
//
// Byte 0 is the exponent biased by 129; an exponent byte of 0 means zero whatever the other
// bytes hold. Bytes 1 to 5 hold a 39-bit fraction, least significant byte first, below an
// implicit leading 1; the top bit of byte 5 is the sign. The value is
// (-1)^sign x 1.fraction x 2^(exponent - 129), so magnitudes run from 2^-128 to just below 2^127.
// Example: 200 is 88 00 00 00 00 48, -20 is 85 00 00 00 00 A0.

#include "arithmetic/float_env.h"

#include <array>
#include <bit>
#include <cstdint>

class Real6 {
public:
    using TBytes = std::array<std::uint8_t, 6>;

    // Zero.
    constexpr Real6() = default;
    static constexpr Real6 FromBytes(const TBytes& Bytes)
    {
        Real6 Value;
        Value.FBytes = Bytes;
        return Value;
    }

    // Narrows an extended value: keeps the top 40 significand bits and rounds to nearest, a
    // tie going away from zero (only the first dropped bit decides); a carry may raise the
    // exponent. Magnitudes below 2^-128 become zero silently; EOverflow from 2^127 on (and for
    // infinities), EInvalidOp for NaN.
    explicit Real6(Extended Value);

    // Widening is exact: 40 significand bits and the exponent range fit a double. Inline: the
    // mapping widens its offsets at every point.
    Extended ToExtended() const
    {
        if (FBytes[0] == 0) return 0;
        std::uint64_t Fraction = FBytes[5] & 0x7Fu;
        for (int I = 4; I >= 1; --I)
            Fraction = (Fraction << 8) | FBytes[I];
        // 1.fraction x 2^(byte 0 - 129): the leading 1 becomes the extended format's integer bit.
        TExtendedBits Bits;
        Bits.Significand = ((std::uint64_t{1} << FractionBits) | Fraction) << (63 - FractionBits);
        Bits.Exponent = static_cast<std::uint16_t>(FBytes[0] - ExponentBias + TExtendedBits::Bias);
        Bits.Negative = (FBytes[5] & 0x80u) != 0;
        return ExtendedOf(Bits);
    }
    // Exact as well, and read straight from the bytes as the extended value is.
    double ToDouble() const
    {
        if (FBytes[0] == 0) return 0;
        std::uint64_t Fraction = FBytes[5] & 0x7Fu;
        for (int I = 4; I >= 1; --I)
            Fraction = (Fraction << 8) | FBytes[I];
        // A double's 52-bit fraction below its implicit 1, its exponent biased by 1023.
        const std::uint64_t Sign = (FBytes[5] & 0x80u) != 0 ? std::uint64_t{1} << 63 : 0;
        const auto Exponent = static_cast<std::uint64_t>(FBytes[0] - ExponentBias + 1023);
        return std::bit_cast<double>(Sign | (Exponent << 52) | (Fraction << (52 - FractionBits)));
    }

    const TBytes& Bytes() const { return FBytes; }
    bool IsZero() const { return FBytes[0] == 0; }

    friend bool operator==(const Real6&, const Real6&) = default;

    static constexpr int ExponentBias = 129;
    static constexpr int FractionBits = 39;

private:
    TBytes FBytes{};
};

static_assert(sizeof(Real6) == 6);
