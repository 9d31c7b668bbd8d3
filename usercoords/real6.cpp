// SPDX-License-Identifier: MIT
#include "usercoords/real6.h"

#include "system/exceptions.h"

namespace {

// The significand an extended value carries, with its leading 1, and how many of its low bits
// the six-byte format drops.
constexpr int ExtendedSignificandBits = 64;
constexpr int DroppedBits = ExtendedSignificandBits - (Real6::FractionBits + 1);

} // namespace

Real6::Real6(Extended Value)
{
    const TExtendedBits Bits = BitsOf(Value);
    // Zeros, denormals and pseudo-denormals lie below 2^-16382, far below the format's range.
    if (Bits.Exponent == 0) return;
    // Without its integer bit a pattern is none the unit takes for a number: a NaN as well.
    if ((Bits.Significand & TExtendedBits::IntegerBit) == 0) throw EInvalidOp();
    if (Bits.Exponent == TExtendedBits::Special) {
        if (Bits.Significand == TExtendedBits::IntegerBit) throw EOverflow(); // an infinity
        throw EInvalidOp();
    }
    const bool Negative = Bits.Negative;
    // |Value| = Significand x 2^(Exponent - 64), the significand's top bit set.
    int Exponent = Bits.Exponent - TExtendedBits::Bias + 1;
    const std::uint64_t Significand = Bits.Significand;

    std::uint64_t Kept = (Significand >> DroppedBits) + ((Significand >> (DroppedBits - 1)) & 1u);
    if (Kept >> (FractionBits + 1)) {
        Kept >>= 1;
        ++Exponent;
    }
    // 1.fraction x 2^(Exponent - 1) in the format's terms.
    const int Biased = Exponent - 1 + ExponentBias;
    if (Biased <= 0) return;
    if (Biased > 255) throw EOverflow();

    FBytes[0] = static_cast<std::uint8_t>(Biased);
    const std::uint64_t Fraction = Kept & ((std::uint64_t{1} << FractionBits) - 1);
    for (int I = 1; I <= 5; ++I)
        FBytes[I] = static_cast<std::uint8_t>(Fraction >> (8 * (I - 1)));
    if (Negative) FBytes[5] |= 0x80u;
}
