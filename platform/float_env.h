#pragma once
// The floating-point environment of the program's arithmetic.
//
// Every intermediate result is an 80-bit extended value (64-bit significand) rounded to
// nearest even. Division by zero, invalid operations and overflow are errors (EZeroDivide,
// EInvalidOp, EOverflow); precision loss, underflow and denormal operands pass silently.
//
// The hardware exceptions stay masked: a trap would arrive as a signal, not as a C++
// exception. Instead each operation below classifies its operands and result exactly as the
// unmasked x87 unit would fault, and throws the matching error.

#include <cstdint>
#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "the pixel arithmetic needs the x87 80-bit extended format for its intermediates");

// Sets the unit to extended precision and rounding to nearest even, and clears its flags.
// Called once at start-up and again after a floating-point error has been reported.
void SetFloatEnvironment();

// True when the x87 control word is as SetFloatEnvironment leaves it.
bool FloatEnvironmentIsSet();

namespace fpu {

Extended Add(Extended A, Extended B);
Extended Sub(Extended A, Extended B);
Extended Mul(Extended A, Extended B);
Extended Div(Extended A, Extended B);

// Stores an extended value to a double, rounding to nearest even; EOverflow when the
// rounded value does not fit.
double StoreDouble(Extended Value);

// Truncates toward zero to a 32-bit signed integer; EInvalidOp for NaN and for values
// whose truncation lies outside the 32-bit range.
std::int32_t Trunc(Extended Value);

} // namespace fpu
