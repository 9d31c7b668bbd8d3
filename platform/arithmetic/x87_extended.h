// SPDX-License-Identifier: MIT
#pragma once
// The program's arithmetic on the x87 unit: an extended value is the hardware's 80-bit
// long double, each operation one instruction of the unit, set to a 64-bit significand and
// rounding to nearest even (SetEnvironment).
//
// The hardware exceptions stay masked: a trap would arrive as a signal, not as a C++
// exception. Instead each operation below classifies its operands and result exactly as the
// unmasked x87 unit would fault, and throws the matching error.

#include "arithmetic/extended_bits.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace x87_extended {

using TExtended = long double;

static_assert(std::numeric_limits<TExtended>::digits == 64 && std::numeric_limits<TExtended>::max_exponent == 16384,
              "the x87 arithmetic needs long double to be the 80-bit extended format");
static_assert(std::endian::native == std::endian::little, "the extended fields are read in the x87 byte order");

inline constexpr const char* Name = "x87";

inline TExtendedBits BitsOf(TExtended Value)
{
    unsigned char Bytes[sizeof(TExtended)];
    std::memcpy(Bytes, &Value, sizeof Value);
    TExtendedBits Bits;
    std::memcpy(&Bits.Significand, Bytes, 8);
    const std::uint16_t SignAndExponent = static_cast<std::uint16_t>(Bytes[8] | (Bytes[9] << 8));
    Bits.Exponent = SignAndExponent & 0x7FFFu;
    Bits.Negative = (SignAndExponent & 0x8000u) != 0;
    return Bits;
}

inline TExtended ExtendedOf(const TExtendedBits& Bits)
{
    unsigned char Bytes[sizeof(TExtended)] = {};
    std::memcpy(Bytes, &Bits.Significand, 8);
    const std::uint16_t SignAndExponent = static_cast<std::uint16_t>(Bits.Exponent | (Bits.Negative ? 0x8000u : 0u));
    Bytes[8] = static_cast<unsigned char>(SignAndExponent & 0xFFu);
    Bytes[9] = static_cast<unsigned char>(SignAndExponent >> 8);
    TExtended Value;
    std::memcpy(&Value, Bytes, sizeof Value);
    return Value;
}

// Sets the unit to extended precision and rounding to nearest even, and clears its flags.
void SetEnvironment();
// True when the x87 control word is as SetEnvironment leaves it.
bool EnvironmentIsSet();

// The calling thread's own state while the program's arithmetic runs in its place: the x87
// control and status words and the SSE unit's MXCSR (rounding, flush-to-zero, flags).
struct TSavedEnvironment {
    std::fenv_t Environment;
};
// Saves the thread's state, then sets the processor's defaults (which clear flush-to-zero and
// every flag) and SetEnvironment's precision and rounding.
TSavedEnvironment EnterEnvironment();
// Puts the saved state back, flags included.
void LeaveEnvironment(const TSavedEnvironment& Saved);

// A signalling NaN double loaded into the unit: EInvalidOp.
[[noreturn]] void InvalidLoad();

// An operand of the operations below: an extended value as it is, or an int or a double loaded
// into the unit, exactly. Loading a signalling NaN double is an invalid operation, as it is for the
// unit; a plain conversion to long double (the compiler's own load) would make it quiet silently.
struct TOperand {
    TOperand(TExtended Extended) : Value(Extended) {}
    TOperand(int Integer) : Value(Integer) {}
    TOperand(double Double) : Value(Double)
    {
        if (IsSignallingNaN(Double)) InvalidLoad();
    }

    TExtended Value;
};

// The result of an operation that is not finite: EInvalidOp for a NaN made from operands that are
// not NaN or from an operand on which the unit signals (TExtendedBits::SignalsInvalid), EOverflow
// for an infinity made from finite operands, else the result itself (a NaN or an infinity passed
// on).
TExtended NotFinite(TExtended Result, TExtended A, TExtended B);
// Division of a finite value by zero: EInvalidOp for 0 / 0, EZeroDivide otherwise.
[[noreturn]] void DivisionByZero(TExtended A);

// Inline, as the unit's own instructions are: only a result that is not finite leaves the line.
inline TExtended Add(TOperand A, TOperand B)
{
    const TExtended Result = A.Value + B.Value;
    return std::isfinite(Result) ? Result : NotFinite(Result, A.Value, B.Value);
}
inline TExtended Sub(TOperand A, TOperand B)
{
    const TExtended Result = A.Value - B.Value;
    return std::isfinite(Result) ? Result : NotFinite(Result, A.Value, B.Value);
}
inline TExtended Mul(TOperand A, TOperand B)
{
    const TExtended Result = A.Value * B.Value;
    return std::isfinite(Result) ? Result : NotFinite(Result, A.Value, B.Value);
}
// The unit signals division by zero only for a finite dividend: an infinity over zero is that
// infinity, its sign the exclusive or of the operands' signs, and a NaN over zero is a NaN.
inline TExtended Div(TOperand A, TOperand B)
{
    if (B.Value == 0 && std::isfinite(A.Value)) DivisionByZero(A.Value);
    const TExtended Result = A.Value / B.Value;
    return std::isfinite(Result) ? Result : NotFinite(Result, A.Value, B.Value);
}

// Stores an extended value to a double, rounding to nearest even; EOverflow when the
// rounded value does not fit, EInvalidOp for a value on which the unit signals
// (TExtendedBits::SignalsInvalid).
double StoreDouble(TExtended Value);

// A value whose truncation lies outside the 32-bit range, or NaN: EInvalidOp.
[[noreturn]] void InvalidTruncation();

// Truncates toward zero to a 32-bit signed integer; EInvalidOp for NaN and for values
// whose truncation lies outside the 32-bit range.
inline std::int32_t Trunc(TExtended Value)
{
    // The truncation fits when -2^31 - 1 < Value < 2^31; both bounds are exact in extended.
    constexpr TExtended Upper = 2147483648.0L;
    constexpr TExtended Lower = -2147483649.0L;
    if (!(Value > Lower && Value < Upper)) InvalidTruncation();
    // Within the bounds the magnitude is below 2^31 + 1, so its whole part is the significand's
    // top bits: read there, without switching the unit's rounding to truncation and back.
    const TExtendedBits Bits = BitsOf(Value);
    const int Power = Bits.Exponent - TExtendedBits::Bias; // 2^Power <= |Value| < 2^(Power + 1)
    if (Power < 0) return 0;
    const auto Whole = static_cast<std::int64_t>(Bits.Significand >> (63 - Power));
    return static_cast<std::int32_t>(Bits.Negative ? -Whole : Whole);
}

} // namespace x87_extended
