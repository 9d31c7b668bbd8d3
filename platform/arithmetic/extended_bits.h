// SPDX-License-Identifier: MIT
#pragma once
// The fields of an 80-bit extended value as the x87 unit stores it: a 64-bit significand with an
// explicit integer bit (bit 63), a 15-bit exponent biased by 16383 and a sign. A normal value is
// (-1)^Negative x Significand x 2^(Exponent - 16383 - 63); with an exponent of 0 the value is
// denormal, Significand x 2^(1 - 16383 - 63). Reading and writing the fields is exact and far
// cheaper than scaling with frexp and ldexp.

#include <bit>
#include <cstdint>

struct TExtendedBits {
    std::uint64_t Significand = 0;
    std::uint16_t Exponent = 0; // biased
    bool Negative = false;

    static constexpr int Bias = 16383;
    // The exponent of infinities and NaNs.
    static constexpr std::uint16_t Special = 0x7FFF;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    // Set in a quiet NaN, clear in a signalling one.
    static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

    // An operand on which the unit signals an invalid operation whatever the other operand is: a
    // signalling NaN, or a pattern it does not support (a non-zero exponent without the integer
    // bit: an unnormal, a pseudo-infinity, a pseudo-NaN).
    constexpr bool SignalsInvalid() const
    {
        if (Exponent != 0 && (Significand & IntegerBit) == 0) return true;
        return Exponent == Special && (Significand & QuietBit) == 0 && (Significand & ~IntegerBit) != 0;
    }

    friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

// A double that the unit refuses to load with an invalid operation: a NaN whose top fraction bit
// is clear.
constexpr bool IsSignallingNaN(double Value)
{
    const auto Raw = std::bit_cast<std::uint64_t>(Value);
    constexpr std::uint64_t ExponentMask = std::uint64_t{0x7FF} << 52;
    constexpr std::uint64_t QuietFraction = std::uint64_t{1} << 51;
    constexpr std::uint64_t FractionMask = (std::uint64_t{1} << 52) - 1;
    return (Raw & ExponentMask) == ExponentMask && (Raw & QuietFraction) == 0 && (Raw & FractionMask) != 0;
}
