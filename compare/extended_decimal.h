// SPDX-License-Identifier: MIT
#pragma once
// The exact decimal value of an extended value, rounded to a number of significant digits as C's
// printf rounds (to nearest, ties to even) and written as printf's %g writes it. Computed from the
// value's fields alone, so every build prints the same text whichever arithmetic it uses.

#include "arithmetic/extended_bits.h"

#include <string>

struct TExtendedDecimal {
    bool Negative = false;
    // Significant digits without leading zeros; empty for zero.
    std::string Digits;
    // The power of ten of the first digit: Digits = "1375", Exponent = 2 is 137.5.
    int Exponent = 0;

    // The exact value of a finite extended value (every such value has a finite decimal expansion).
    static TExtendedDecimal Of(const TExtendedBits& Bits);

    // Rounded to Count significant digits, to nearest with ties to even.
    TExtendedDecimal Rounded(int Count) const;
    // The digits before the decimal point, "0" when there are none: equal for two values exactly
    // when truncation toward zero gives the same whole number (of the same sign).
    std::string WholePart() const;
    // As printf("%.*g", Precision, ...) writes a value already rounded to Precision digits.
    std::string GText(int Precision) const;
};
