#include "float_env.h"

#include "exceptions.h"

#include <cfenv>
#include <cmath>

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

// A result the hardware would have faulted on: NaN out of non-NaN operands is an invalid
// operation, an infinity out of finite operands is an overflow.
Extended Checked(Extended Result, Extended A, Extended B)
{
    if (std::isnan(Result) && !std::isnan(A) && !std::isnan(B)) throw EInvalidOp();
    if (std::isinf(Result) && std::isfinite(A) && std::isfinite(B)) throw EOverflow();
    return Result;
}

} // namespace

void SetFloatEnvironment()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    const std::uint16_t Word = ExtendedNearestMasked;
    asm volatile("fldcw %0" : : "m"(Word));
}

bool FloatEnvironmentIsSet()
{
    return (ControlWord() & PrecisionAndRounding) == (ExtendedNearestMasked & PrecisionAndRounding) &&
           std::fegetround() == FE_TONEAREST;
}

namespace fpu {

Extended Add(Extended A, Extended B) { return Checked(A + B, A, B); }

Extended Sub(Extended A, Extended B) { return Checked(A - B, A, B); }

Extended Mul(Extended A, Extended B) { return Checked(A * B, A, B); }

Extended Div(Extended A, Extended B)
{
    if (B == 0 && !std::isnan(A)) {
        if (A == 0) throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(A / B, A, B);
}

double StoreDouble(Extended Value)
{
    const double Stored = static_cast<double>(Value);
    if (std::isinf(Stored) && std::isfinite(Value)) throw EOverflow();
    return Stored;
}

std::int32_t Trunc(Extended Value)
{
    // The truncation fits when -2^31 - 1 < Value < 2^31; both bounds are exact in extended.
    constexpr Extended Upper = 2147483648.0L;
    constexpr Extended Lower = -2147483649.0L;
    if (!(Value > Lower && Value < Upper)) throw EInvalidOp();
    return static_cast<std::int32_t>(Value);
}

} // namespace fpu
