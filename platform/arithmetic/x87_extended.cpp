// SPDX-License-Identifier: MIT
#include "arithmetic/x87_extended.h"

#include "system/exceptions.h"

#include <cfenv>

namespace x87_extended {

namespace {

// x87 control word: all exceptions masked (bits 0-5), precision control 11 = 64-bit
// significand (bits 8-9), rounding control 00 = nearest even (bits 10-11).
constexpr std::uint16_t ExtendedNearestMasked = 0x037F;
constexpr std::uint16_t PrecisionAndRounding = 0x0F00;

std::uint16_t ControlWord()
{
    std::uint16_t Word = 0;
    asm volatile("fnstcw %0" : "=m"(Word));
    return Word;
}

} // namespace

void SetEnvironment()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    const std::uint16_t Word = ExtendedNearestMasked;
    asm volatile("fldcw %0" : : "m"(Word));
}

TSavedEnvironment EnterEnvironment()
{
    TSavedEnvironment Saved;
    std::fegetenv(&Saved.Environment);
    std::fesetenv(FE_DFL_ENV);
    const std::uint16_t Word = ExtendedNearestMasked;
    asm volatile("fldcw %0" : : "m"(Word));
    return Saved;
}

void LeaveEnvironment(const TSavedEnvironment& Saved)
{
    std::fesetenv(&Saved.Environment);
}

bool EnvironmentIsSet()
{
    return (ControlWord() & PrecisionAndRounding) == (ExtendedNearestMasked & PrecisionAndRounding) &&
           std::fegetround() == FE_TONEAREST;
}

void InvalidLoad()
{
    throw EInvalidOp();
}

// A result the hardware would have faulted on: NaN out of non-NaN operands, or out of an operand
// the unit signals on, is an invalid operation; an infinity out of finite operands is an overflow.
TExtended NotFinite(TExtended Result, TExtended A, TExtended B)
{
    if (std::isnan(Result)) {
        if (BitsOf(A).SignalsInvalid() || BitsOf(B).SignalsInvalid()) throw EInvalidOp();
        if (!std::isnan(A) && !std::isnan(B)) throw EInvalidOp();
    }
    if (std::isinf(Result) && std::isfinite(A) && std::isfinite(B)) throw EOverflow();
    return Result;
}

void DivisionByZero(TExtended A)
{
    if (A == 0) throw EInvalidOp();
    throw EZeroDivide();
}

double StoreDouble(TExtended Value)
{
    const double Stored = static_cast<double>(Value);
    if (std::isnan(Stored) && BitsOf(Value).SignalsInvalid()) throw EInvalidOp();
    if (std::isinf(Stored) && std::isfinite(Value)) throw EOverflow();
    return Stored;
}

void InvalidTruncation()
{
    throw EInvalidOp();
}

} // namespace x87_extended
