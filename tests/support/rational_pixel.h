// SPDX-License-Identifier: MIT
#pragma once
// An exact pixel worked out in GMP's rationals, apart from every arithmetic of the program: what
// the tests hold the exact comparison to.

#include <gmp.h>

#include <cstdint>
#include <optional>

// trunc(Size (A - B) / (C - D)) in exact rationals, every double being an exact binary fraction;
// absent beyond 2^53 in magnitude.
inline std::optional<std::int64_t> RationalPixel(int Size, double A, double B, double C, double D)
{
    mpq_t Numerator, Denominator, Term;
    mpq_inits(Numerator, Denominator, Term, nullptr);
    mpq_set_d(Numerator, A);
    mpq_set_d(Term, B);
    mpq_sub(Numerator, Numerator, Term);
    mpq_set_si(Term, Size, 1);
    mpq_mul(Numerator, Numerator, Term);
    mpq_set_d(Denominator, C);
    mpq_set_d(Term, D);
    mpq_sub(Denominator, Denominator, Term);
    mpq_div(Numerator, Numerator, Denominator);
    mpz_t Quotient;
    mpz_init(Quotient);
    mpz_tdiv_q(Quotient, mpq_numref(Numerator), mpq_denref(Numerator));
    std::optional<std::int64_t> Result;
    // Exact as a double below 2^53, where a long of 32 bits would not hold it.
    if (mpz_sizeinbase(Quotient, 2) <= 53) Result = static_cast<std::int64_t>(mpz_get_d(Quotient));
    mpz_clear(Quotient);
    mpq_clears(Numerator, Denominator, Term, nullptr);
    return Result;
}
