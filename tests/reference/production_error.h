// SPDX-License-Identifier: MIT
#pragma once
// The error a call into the production arithmetic raises, in the reference's terms.

#include "reference/fault.h"
#include "system/exceptions.h"

namespace reference {

template <class F>
TError ProductionError(F&& Call)
{
    try {
        Call();
    } catch (const EZeroDivide&) {
        return TError::ZeroDivide;
    } catch (const EInvalidOp&) {
        return TError::InvalidOp;
    } catch (const EOverflow&) {
        return TError::Overflow;
    }
    return TError::None;
}

} // namespace reference
