// SPDX-License-Identifier: MIT
#pragma once
// The x87 operations the program's mapping uses, on exact finite values: each result is the
// exact one rounded once to the extended format, to nearest even, and the faults the program
// reports are thrown as TFault.

#include "reference/exact_number.h"
#include "reference/fault.h"

#include <cstdint>

namespace reference::x87 {

TExact Add(const TExact& A, const TExact& B);
TExact Sub(const TExact& A, const TExact& B);
TExact Mul(const TExact& A, const TExact& B);
// ZeroDivide for a zero divisor, InvalidOp when the dividend is zero as well.
TExact Div(const TExact& A, const TExact& B);

// Stored to a double, rounded to nearest even (denormals included); Overflow from 2^1024 on.
double StoreDouble(const TExact& Value);

// Truncated toward zero; InvalidOp when that lies outside the 32-bit signed range.
std::int32_t Trunc(const TExact& Value);

} // namespace reference::x87
