// SPDX-License-Identifier: MIT
#include "reference/x87_arith.h"

#include "reference/binary_formats.h"

namespace reference::x87 {

namespace {

// The largest extended values lie just below 2^16384.
constexpr int ExtendedMaxLead = 16383;
// The largest finite double lies just below 2^1024, so its leading bit stands for 2^1023.
constexpr int DoubleMaxLead = 1023;

// Passes a rounded result through unless its leading bit is above the limit. Zero has no leading
// bit, so it is let through before the exponent is asked for.
TExact Checked(const TExact& Rounded)
{
    if (!Rounded.IsZero() && LeadingExponent(Rounded) > ExtendedMaxLead) throw TFault{TError::Overflow};
    return Rounded;
}

} // namespace

TExact Add(const TExact& A, const TExact& B)
{
    return Checked(Round(Sum(A, B), ExtendedFormat));
}

TExact Sub(const TExact& A, const TExact& B)
{
    return Checked(Round(Difference(A, B), ExtendedFormat));
}

TExact Mul(const TExact& A, const TExact& B)
{
    return Checked(Round(Product(A, B), ExtendedFormat));
}

TExact Div(const TExact& A, const TExact& B)
{
    // 0/0 gives InvalidOp, 1/0 gives ZeroDivide.
    if (B.IsZero()) throw TFault{A.IsZero() ? TError::InvalidOp : TError::ZeroDivide};
    // A quotient such as 1/3 has no finite binary form, so it is rounded straight from the
    // operands.
    return Checked(RoundQuotient(A, B, ExtendedFormat));
}

double StoreDouble(const TExact& Value)
{
    const TExact Rounded = Round(Value, DoubleFormat);
    // Tested after rounding, which can carry a value just below 2^1024 up to it, giving a leading
    // exponent of 1024.
    if (!Rounded.IsZero() && LeadingExponent(Rounded) > DoubleMaxLead) throw TFault{TError::Overflow};
    return EncodeDouble(Rounded);
}

std::int32_t Trunc(const TExact& Value)
{
    const std::optional<std::int32_t> Truncated = TruncateToInt32(Value);
    if (!Truncated) throw TFault{TError::InvalidOp};
    return *Truncated;
}

} // namespace reference::x87
