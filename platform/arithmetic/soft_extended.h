// SPDX-License-Identifier: MIT
#pragma once
// The program's arithmetic in software, for processors without the x87 unit (and on x86-64 when
// the build asks for it): the same values, the same rounding and the same errors as the x87 unit
// gives (x87_extended.h), bit for bit.
//
// An extended value is held as its 80-bit fields. Each addition, subtraction, multiplication and
// division, and each store to a double, is rounded by GNU MPFR set up to emulate the target
// format exactly: its precision (64 or 53 bits), its exponent range, and denormals by
// mpfr_subnormalize, all to nearest even. Conversions from an int or a double and truncation are
// exact reads of the fields, as in the x87 build.

#include "arithmetic/extended_bits.h"

#include <bit>
#include <cfenv>
#include <cstdint>

namespace soft_extended {

inline constexpr const char* Name = "software";

// An extended value as the x87 unit would hold it. Made from an int or a double exactly, as
// loading one into the unit is; zero when made from nothing.
struct TExtended {
    TExtendedBits Bits;

    constexpr TExtended() = default;
    constexpr explicit TExtended(const TExtendedBits& Fields) : Bits(Fields) {}
    // Implicit, as the conversions to long double are.
    TExtended(int Value);
    TExtended(double Value);
};

inline TExtendedBits BitsOf(TExtended Value)
{
    return Value.Bits;
}

inline TExtended ExtendedOf(const TExtendedBits& Bits)
{
    return TExtended(Bits);
}

inline TExtended::TExtended(int Value)
{
    if (Value == 0) return;
    const std::uint64_t Magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    const int Shift = std::countl_zero(Magnitude);
    Bits.Significand = Magnitude << Shift;
    Bits.Exponent = static_cast<std::uint16_t>(TExtendedBits::Bias + 63 - Shift);
    Bits.Negative = Value < 0;
}

inline TExtended::TExtended(double Value)
{
    constexpr int FractionBits = 52;
    constexpr int DoubleBias = 1023;
    constexpr std::uint64_t FractionMask = (std::uint64_t{1} << FractionBits) - 1;
    const auto Raw = std::bit_cast<std::uint64_t>(Value);
    const auto Biased = static_cast<int>((Raw >> FractionBits) & 0x7FF);
    const std::uint64_t Fraction = Raw & FractionMask;
    Bits.Negative = (Raw >> 63) != 0;
    if (Biased == 0x7FF) {
        // An infinity, or a NaN made quiet: the unit's load quietens a signalling NaN.
        Bits.Exponent = TExtendedBits::Special;
        Bits.Significand = TExtendedBits::IntegerBit | (Fraction << 11);
        if (Fraction != 0) Bits.Significand |= TExtendedBits::QuietBit;
    } else if (Biased != 0) {
        Bits.Exponent = static_cast<std::uint16_t>(Biased - DoubleBias + TExtendedBits::Bias);
        Bits.Significand = TExtendedBits::IntegerBit | (Fraction << 11);
    } else if (Fraction != 0) {
        // A denormal double, Fraction x 2^-1074, is a normal extended value.
        const int Shift = std::countl_zero(Fraction);
        Bits.Significand = Fraction << Shift;
        Bits.Exponent = static_cast<std::uint16_t>(TExtendedBits::Bias + 63 - 1074 - Shift);
    }
}

// Sets the rounding of the processor's own doubles to nearest even, clears its flags, and sets
// MPFR's exponent range to the extended format's on the calling thread.
void SetEnvironment();
// True when the rounding and MPFR's exponent range are as SetEnvironment leaves them.
bool EnvironmentIsSet();

// The calling thread's own state while the program's arithmetic runs in its place: the
// processor's floating-point environment (rounding, flush-to-zero, flags) and MPFR's exponent
// range and flags, which a caller's own use of MPFR relies on.
struct TSavedEnvironment {
    std::fenv_t Environment;
    long Emin;
    long Emax;
    unsigned Flags;
};
// Saves the thread's state, then sets the processor's defaults (nearest even, no flush-to-zero,
// no flags) and SetEnvironment's exponent range.
TSavedEnvironment EnterEnvironment();
// Puts the saved state back, flags included.
void LeaveEnvironment(const TSavedEnvironment& Saved);

// A signalling NaN double loaded as an operand: EInvalidOp.
[[noreturn]] void InvalidLoad();

// An operand of the operations below: an extended value as it is, or an int or a double loaded as
// the unit loads it. Loading a signalling NaN double is an invalid operation, as it is for the
// unit; TExtended's own conversion, like the compiler's load in the x87 build, makes it quiet.
struct TOperand {
    TOperand(TExtended Extended) : Value(Extended) {}
    TOperand(int Integer) : Value(Integer) {}
    TOperand(double Double) : Value(Double)
    {
        if (IsSignallingNaN(Double)) InvalidLoad();
    }

    TExtended Value;
};

// Each rounded to nearest even. EInvalidOp for a NaN made from operands that are not NaN (0 x inf,
// inf - inf, 0 / 0, inf / inf) and for an operand on which the unit signals (a signalling NaN, or
// a pattern it does not support: TExtendedBits::SignalsInvalid), EOverflow for an infinity made
// from finite operands, EZeroDivide for a division of a finite number other than zero by zero (an
// infinity over zero is that infinity). A quiet NaN operand gives a NaN as the x87 unit chooses it.
TExtended Add(TOperand A, TOperand B);
TExtended Sub(TOperand A, TOperand B);
TExtended Mul(TOperand A, TOperand B);
TExtended Div(TOperand A, TOperand B);

// Stores an extended value to a double, rounding to nearest even (denormals included); EOverflow
// when the rounded value does not fit, EInvalidOp for a value on which the unit signals.
double StoreDouble(TExtended Value);

[[noreturn]] void InvalidTruncation();

// Truncates toward zero to a 32-bit signed integer; EInvalidOp for NaN, an infinity, an
// unsupported pattern, and values whose truncation lies outside the 32-bit range.
inline std::int32_t Trunc(TExtended Value)
{
    const TExtendedBits& Bits = Value.Bits;
    // Zero, denormals and pseudo-denormals: far below 1.
    if (Bits.Exponent == 0) return 0;
    if ((Bits.Significand & TExtendedBits::IntegerBit) == 0) InvalidTruncation();
    const int Power = Bits.Exponent - TExtendedBits::Bias; // 2^Power <= |Value| < 2^(Power + 1)
    if (Power < 0) return 0;
    if (Power < 31) {
        const auto Whole = static_cast<std::int32_t>(Bits.Significand >> (63 - Power));
        return Bits.Negative ? -Whole : Whole;
    }
    // -2^31 - 1 < Value <= -2^31 still truncates to -2^31.
    if (Power == 31 && Bits.Negative && (Bits.Significand >> 32) == 0x80000000u) return INT32_MIN;
    InvalidTruncation();
}

} // namespace soft_extended
