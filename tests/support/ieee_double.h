// SPDX-License-Identifier: MIT
#pragma once
// IEEE double operations worked out in GNU MPFR at the double's precision and range, each result
// rounded once to the nearest double, subnormals and overflow included: a port's arithmetic on any
// processor, apart from the unit the compiler evaluates doubles on (the x87 unit of i386 keeps
// extended intermediates). What the tests hold a port's pixels to.

#include <mpfr.h>

#include <cstdint>

namespace ieee_double {

using TMpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

inline double Rounded(TMpfrOperation Operation, double A, double B)
{
    const mpfr_exp_t Emin = mpfr_get_emin();
    const mpfr_exp_t Emax = mpfr_get_emax();
    // A double's range in MPFR's terms: 0.1 x 2^-1073 is the smallest subnormal, 2^1024 overflows.
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t X, Y, Result;
    mpfr_inits2(53, X, Y, Result, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(X, A, MPFR_RNDN);
    mpfr_set_d(Y, B, MPFR_RNDN);
    const int Ternary = Operation(Result, X, Y, MPFR_RNDN);
    mpfr_subnormalize(Result, mpfr_check_range(Result, Ternary, MPFR_RNDN), MPFR_RNDN);
    const double Value = mpfr_get_d(Result, MPFR_RNDN);
    mpfr_clears(X, Y, Result, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(Emin);
    mpfr_set_emax(Emax);
    return Value;
}

inline double Add(double A, double B)
{
    return Rounded(mpfr_add, A, B);
}
inline double Subtract(double A, double B)
{
    return Rounded(mpfr_sub, A, B);
}
inline double Multiply(double A, double B)
{
    return Rounded(mpfr_mul, A, B);
}
inline double Divide(double A, double B)
{
    return Rounded(mpfr_div, A, B);
}

} // namespace ieee_double
