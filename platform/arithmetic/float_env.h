// SPDX-License-Identifier: MIT
#pragma once
// The floating-point environment of the program's arithmetic.
//
// Every intermediate result is an 80-bit extended value (64-bit significand) rounded to
// nearest even. Division by zero, invalid operations and overflow are errors (EZeroDivide,
// EInvalidOp, EOverflow); precision loss, underflow and denormal operands pass silently.
//
// Two implementations give the same bits and the same errors: the x87 unit's own long double
// (x87_extended.h), and software on GNU MPFR (soft_extended.h) for processors without that
// unit. The build chooses one (PIXLAND_SOFT_EXTENDED); nothing above this header knows which:
// an Extended is made from an int or a double, read and written as its fields (BitsOf,
// ExtendedOf), and calculated with only through fpu::.

#include "arithmetic/extended_bits.h"

#ifndef PIXLAND_SOFT_EXTENDED
#error "PIXLAND_SOFT_EXTENDED must be 0 or 1: link pixland_arithmetic"
#endif

#if PIXLAND_SOFT_EXTENDED
#include "arithmetic/soft_extended.h"
namespace extended_arithmetic = soft_extended;
#else
#include "arithmetic/x87_extended.h"
namespace extended_arithmetic = x87_extended;
#endif

using Extended = extended_arithmetic::TExtended;

using extended_arithmetic::BitsOf;
using extended_arithmetic::ExtendedOf;

// Sets rounding to nearest even (and on the x87 unit its 64-bit precision) and clears the
// flags. Called once at start-up and again after a floating-point error has been reported.
void SetFloatEnvironment();

// True when the environment is as SetFloatEnvironment leaves it.
bool FloatEnvironmentIsSet();

// The program's environment on the calling thread for the lifetime of one object, whatever the
// thread had set: its own state (precision, rounding, flush-to-zero, flags; in software also
// MPFR's exponent range and flags) is saved and the program's set, and the saved state comes back
// when the object goes, after an error too. What the library's every call runs under, so that a
// port needs no set-up call and keeps its own state.
class TFloatEnvironmentScope {
public:
    TFloatEnvironmentScope() : FSaved(extended_arithmetic::EnterEnvironment()) {}
    ~TFloatEnvironmentScope() { extended_arithmetic::LeaveEnvironment(FSaved); }
    TFloatEnvironmentScope(const TFloatEnvironmentScope&) = delete;
    TFloatEnvironmentScope& operator=(const TFloatEnvironmentScope&) = delete;

private:
    extended_arithmetic::TSavedEnvironment FSaved;
};

// "x87" or "software": the arithmetic this build uses, as the tools' --version names it.
inline constexpr const char* ArithmeticName()
{
    return extended_arithmetic::Name;
}

namespace fpu {

using extended_arithmetic::Add;
using extended_arithmetic::Div;
using extended_arithmetic::Mul;
using extended_arithmetic::Sub;

// Stores an extended value to a double, rounding to nearest even; EOverflow when the
// rounded value does not fit.
using extended_arithmetic::StoreDouble;

// Truncates toward zero to a 32-bit signed integer; EInvalidOp for NaN and for values
// whose truncation lies outside the 32-bit range.
using extended_arithmetic::Trunc;

} // namespace fpu
