// SPDX-License-Identifier: MIT
#include "reference/binary_formats.h"

#include <bit>
#include <stdexcept>

namespace reference {

namespace {

// Converts between exact values, a sign and a magnitude times a power of two, and the bytes of
// ten-byte extended, double and six-byte real numbers. Decoding takes the fields apart and moves
// the exponent from the leading bit to the lowest one. The extended and double encoders do not
// round: a value that does not fit is the caller's error and throws std::logic_error. Narrowing to
// six bytes does round, and reports numeric faults as TFault.
constexpr int ExtendedBias = 16383;
constexpr int ExtendedFractionBits = 63; // below the explicit integer bit
constexpr int ExtendedMaxBiased = 0x7FFF;
constexpr int DoubleBias = 1023;
constexpr int DoubleFractionBits = 52;
constexpr int DoubleMaxBiased = 0x7FF;
constexpr int Real6Bias = 129;
constexpr int Real6FractionBits = 39;

// The magnitude's bits moved up so that its leading bit sits at position Top.
std::uint64_t Aligned(const TExact& Value, int Top)
{
    // Magnitude 5 has 3 bits; for Top 52 it moves up 52 + 1 - 3 = 50 places, taking its leading
    // bit from position 2 to 52. The magnitude may have at most Top + 1 bits.
    return ToUInt64(Value.Magnitude << (Top + 1 - BitLength(Value.Magnitude)));
}

} // namespace

TDecodedExtended DecodeExtended(const TExtendedBytes& Bytes)
{
    std::uint64_t Significand = 0;
    // The least significant byte comes first, so reading starts at byte 7.
    for (int I = 7; I >= 0; --I)
        Significand = (Significand << 8) | Bytes[I];
    const unsigned SignAndExponent = Bytes[8] | (unsigned{Bytes[9]} << 8);
    const int Biased = static_cast<int>(SignAndExponent & 0x7FFFu);
    const bool IntegerBit = (Significand >> ExtendedFractionBits) != 0;

    TDecodedExtended Result;
    Result.Value.Negative = (SignAndExponent & 0x8000u) != 0;
    if (Biased == ExtendedMaxBiased) {
        // At the highest exponent the integer bit must be set. Shifting it out leaves the
        // fraction: zero is an infinity, anything else a NaN.
        if (!IntegerBit)
            Result.Kind = TExtendedKind::Unsupported;
        else if ((Significand << 1) == 0)
            Result.Kind = TExtendedKind::Infinity;
        else
            Result.Kind = TExtendedKind::NaN;
        return Result;
    }
    // Unlike a double, the format stores its integer bit, so a non-zero exponent can come without
    // it; such patterns are no number here.
    if (Biased != 0 && !IntegerBit) {
        Result.Kind = TExtendedKind::Unsupported;
        return Result;
    }
    if (Significand == 0) return Result;
    // Denormals and pseudo-denormals share the exponent of the smallest normal numbers.
    Result.Value.Magnitude = MagnitudeOf(Significand);
    // For 1.0 the field is 16383 and the significand 2^63, so the exponent is 16383 - 16383 - 63 =
    // -63.
    Result.Value.Exponent = (Biased == 0 ? 1 : Biased) - ExtendedBias - ExtendedFractionBits;
    return Result;
}

TExtendedBytes EncodeExtended(const TExact& Value)
{
    std::uint64_t Significand = 0;
    int Biased = 0;
    if (!Value.IsZero()) {
        Biased = LeadingExponent(Value) + ExtendedBias;
        if (Biased >= ExtendedMaxBiased || BitLength(Value.Magnitude) > 64)
            throw std::logic_error("not a finite extended value");
        // A pseudo-denormal from DecodeExtended has its leading bit at the smallest normal
        // exponent, so it is written back with field 1 instead of 0.
        if (Biased >= 1) {
            Significand = Aligned(Value, ExtendedFractionBits);
        } else {
            Biased = 0;
            // Denormals have a fixed unit, 2^MinExponent, so the magnitude is placed by its
            // exponent, not by its leading bit. A negative shift would lose low bits.
            const int Shift = Value.Exponent - ExtendedFormat.MinExponent;
            if (Shift < 0) throw std::logic_error("below the extended denormals");
            Significand = ToUInt64(Value.Magnitude << Shift);
        }
    }
    TExtendedBytes Bytes{};
    for (int I = 0; I < 8; ++I)
        Bytes[I] = static_cast<std::uint8_t>(Significand >> (8 * I));
    // Zero arrives here with both fields 0 and still keeps its sign.
    const unsigned SignAndExponent = static_cast<unsigned>(Biased) | (Value.Negative ? 0x8000u : 0u);
    Bytes[8] = static_cast<std::uint8_t>(SignAndExponent);
    Bytes[9] = static_cast<std::uint8_t>(SignAndExponent >> 8);
    return Bytes;
}

TExact DecodeDouble(double Value)
{
    const auto Bits = std::bit_cast<std::uint64_t>(Value);
    const int Biased = static_cast<int>((Bits >> DoubleFractionBits) & DoubleMaxBiased);
    if (Biased == DoubleMaxBiased) throw std::logic_error("the reference takes finite doubles only");
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << DoubleFractionBits) - 1);
    TExact Result;
    Result.Negative = (Bits >> 63) != 0;
    if (Biased == 0 && Fraction == 0) return Result;
    // Normal numbers leave out their leading bit, so it is put back; denormals have none. 1.0
    // becomes 2^52 with exponent -52.
    Result.Magnitude = MagnitudeOf(Biased == 0 ? Fraction : Fraction | (std::uint64_t{1} << DoubleFractionBits));
    Result.Exponent = (Biased == 0 ? 1 : Biased) - DoubleBias - DoubleFractionBits;
    return Result;
}

double EncodeDouble(const TExact& Value)
{
    std::uint64_t Bits = Value.Negative ? std::uint64_t{1} << 63 : 0;
    if (Value.IsZero()) return std::bit_cast<double>(Bits);
    const int Biased = LeadingExponent(Value) + DoubleBias;
    if (Biased >= DoubleMaxBiased || BitLength(Value.Magnitude) > DoubleFormat.Precision)
        throw std::logic_error("not a finite double");
    if (Biased >= 1) {
        const std::uint64_t Significand = Aligned(Value, DoubleFractionBits);
        // The mask removes the leading bit, which would otherwise run into the exponent field.
        Bits |= (static_cast<std::uint64_t>(Biased) << DoubleFractionBits) |
                (Significand & ((std::uint64_t{1} << DoubleFractionBits) - 1));
    } else {
        const int Shift = Value.Exponent - DoubleFormat.MinExponent;
        if (Shift < 0) throw std::logic_error("below the double denormals");
        Bits |= ToUInt64(Value.Magnitude << Shift);
    }
    return std::bit_cast<double>(Bits);
}

TReal6Bytes NarrowToReal6(const TDecodedExtended& Value)
{
    switch (Value.Kind) {
    case TExtendedKind::NaN:
    case TExtendedKind::Unsupported:
        throw TFault{TError::InvalidOp};
    case TExtendedKind::Infinity:
        throw TFault{TError::Overflow};
    case TExtendedKind::Finite:
        break;
    }
    // Finite values go on to the overload for exact values, which rounds them.
    return NarrowToReal6(Value.Value);
}

TReal6Bytes NarrowToReal6(const TExact& Value)
{
    TReal6Bytes Bytes{};
    if (Value.IsZero()) return Bytes;
    // Rounding comes before the exponent is taken: a significand of all ones may round up to the
    // next power of two and raise it by one.
    const TExact Rounded = Round(Value, Real6Format);
    const int Biased = LeadingExponent(Rounded) + Real6Bias;
    // There are no denormals: too small a value becomes six zero bytes, without a sign. Exponent
    // byte 0 means zero to WidenReal6 as well.
    if (Biased <= 0) return Bytes;
    if (Biased > 255) throw TFault{TError::Overflow};
    // Without the leading bit 39 bits remain, 7 of them in Bytes[5], whose top bit is left free
    // for the sign.
    const std::uint64_t Fraction = Aligned(Rounded, Real6FractionBits) & ((std::uint64_t{1} << Real6FractionBits) - 1);
    Bytes[0] = static_cast<std::uint8_t>(Biased);
    for (int I = 1; I <= 5; ++I)
        Bytes[I] = static_cast<std::uint8_t>(Fraction >> (8 * (I - 1)));
    if (Rounded.Negative) Bytes[5] |= 0x80u;
    return Bytes;
}

TExact WidenReal6(const TReal6Bytes& Bytes)
{
    TExact Result;
    // A zero exponent byte makes the value zero whatever the other bytes hold, the sign bit
    // included.
    if (Bytes[0] == 0) return Result;
    std::uint64_t Fraction = Bytes[5] & 0x7Fu;
    for (int I = 4; I >= 1; --I)
        Fraction = (Fraction << 8) | Bytes[I];
    Result.Negative = (Bytes[5] & 0x80u) != 0;
    Result.Magnitude = MagnitudeOf((std::uint64_t{1} << Real6FractionBits) | Fraction);
    // With exponent byte 129 and no fraction this is 2^39 with exponent -39, which is 1.
    Result.Exponent = Bytes[0] - Real6Bias - Real6FractionBits;
    return Result;
}

} // namespace reference
