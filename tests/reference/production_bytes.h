// SPDX-License-Identifier: MIT
#pragma once
// The production arithmetic's extended values as the reference's byte patterns (the x87 unit's
// ten bytes, least significant first), through the fields either arithmetic gives.

#include "reference/binary_formats.h"

#include "arithmetic/float_env.h"

namespace reference {

inline Extended ProductionExtended(const TExtendedBytes& Raw)
{
    TExtendedBits Bits;
    for (int I = 7; I >= 0; --I)
        Bits.Significand = (Bits.Significand << 8) | Raw[I];
    const unsigned SignAndExponent = Raw[8] | (unsigned{Raw[9]} << 8);
    Bits.Exponent = static_cast<std::uint16_t>(SignAndExponent & 0x7FFFu);
    Bits.Negative = (SignAndExponent & 0x8000u) != 0;
    return ExtendedOf(Bits);
}

inline TExtendedBytes ProductionBytes(Extended Value)
{
    const TExtendedBits Bits = BitsOf(Value);
    TExtendedBytes Raw{};
    for (int I = 0; I < 8; ++I)
        Raw[I] = static_cast<std::uint8_t>(Bits.Significand >> (8 * I));
    const unsigned SignAndExponent = Bits.Exponent | (Bits.Negative ? 0x8000u : 0u);
    Raw[8] = static_cast<std::uint8_t>(SignAndExponent);
    Raw[9] = static_cast<std::uint8_t>(SignAndExponent >> 8);
    return Raw;
}

} // namespace reference
