// SPDX-License-Identifier: MIT
#pragma once
// The fields of an 80-bit extended value as the x87 unit stores it: a 64-bit significand with an
// explicit integer bit (bit 63), a 15-bit exponent biased by 16383 and a sign. A normal value is
// (-1)^Negative x Significand x 2^(Exponent - 16383 - 63); with an exponent of 0 the value is
// denormal, Significand x 2^(1 - 16383 - 63). Reading and writing the fields is exact and far
// cheaper than scaling with frexp and ldexp.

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

    friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};
