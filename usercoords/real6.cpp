#include "real6.h"

#include "exceptions.h"

#include <cmath>

namespace {

constexpr int ExponentBias = 129;
constexpr int FractionBits = 39;
// The significand an extended value carries, with its leading 1, and how many of its low bits
// the six-byte format drops.
constexpr int ExtendedSignificandBits = 64;
constexpr int DroppedBits = ExtendedSignificandBits - (FractionBits + 1);

} // namespace

Real6::Real6(Extended Value)
{
    if (std::isnan(Value)) throw EInvalidOp();
    if (std::isinf(Value)) throw EOverflow();
    if (Value == 0) return;

    const bool Negative = std::signbit(Value);
    int Exponent = 0;
    // |Value| = Mantissa x 2^Exponent with Mantissa in [0.5, 1): the 64 significand bits are
    // Mantissa x 2^64, exactly.
    const Extended Mantissa = std::frexp(std::fabs(Value), &Exponent);
    const auto Significand = static_cast<std::uint64_t>(std::ldexp(Mantissa, ExtendedSignificandBits));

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
    for (int I = 1; I <= 5; ++I) FBytes[I] = static_cast<std::uint8_t>(Fraction >> (8 * (I - 1)));
    if (Negative) FBytes[5] |= 0x80u;
}

Extended Real6::ToExtended() const
{
    if (FBytes[0] == 0) return 0;
    std::uint64_t Fraction = FBytes[5] & 0x7Fu;
    for (int I = 4; I >= 1; --I) Fraction = (Fraction << 8) | FBytes[I];
    const std::uint64_t Significand = (std::uint64_t{1} << FractionBits) | Fraction;
    const Extended Magnitude =
        std::ldexp(static_cast<Extended>(Significand), FBytes[0] - ExponentBias - FractionBits);
    return (FBytes[5] & 0x80u) ? -Magnitude : Magnitude;
}
