// SPDX-License-Identifier: MIT
#pragma once
// How every function of the C interface runs: under the program's floating-point environment
// (TFloatEnvironmentScope), with the program's errors turned into the interface's result codes.

#include "arithmetic/float_env.h"
#include "pixland/pixland.h"
#include "system/exceptions.h"

namespace pixland_library {

// The result code of the program's error that is being handled; called from a catch block only.
int CurrentErrorCode() noexcept;

// Runs Body (a callable returning nothing) and returns PIXLAND_OK, or the code of the program's
// error it raised. The caller's floating-point state is the same before and after.
template <class TBody>
int GuardedCall(TBody&& Body) noexcept
{
    const TFloatEnvironmentScope Scope;
    try {
        Body();
        return PIXLAND_OK;
    } catch (const EMathError&) {
        return CurrentErrorCode();
    }
}

// The same within a scope the caller holds already: for one element of a batch.
template <class TBody>
int GuardedElement(TBody&& Body) noexcept
{
    try {
        Body();
        return PIXLAND_OK;
    } catch (const EMathError&) {
        return CurrentErrorCode();
    }
}

} // namespace pixland_library
