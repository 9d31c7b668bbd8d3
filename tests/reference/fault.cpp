// SPDX-License-Identifier: MIT
#include "reference/fault.h"

namespace reference {

// Gives each fault its text for failure messages; a value outside the enumerators falls past the
// switch to the last return.
const char* ErrorName(TError Error)
{
    switch (Error) {
    case TError::None:
        return "no error";
    case TError::ZeroDivide:
        return "division by zero";
    case TError::InvalidOp:
        return "invalid operation";
    case TError::Overflow:
        return "overflow";
    }
    return "unknown error";
}

} // namespace reference
