// SPDX-License-Identifier: MIT
#pragma once
// The faults of the x87 unit that the program turns into errors, as the reference reports them.

namespace reference {

enum class TError { None, ZeroDivide, InvalidOp, Overflow };

// Thrown by the reference's operations, caught where an outcome is reported.
struct TFault {
    TError Error;
};

const char* ErrorName(TError Error);

} // namespace reference
