// SPDX-License-Identifier: MIT
// The C interface's six-byte reals: the program's Real6.
#include "guarded_call.h"
#include "usercoords/real6.h"

#include <algorithm>

using pixland_library::GuardedCall;

extern "C" {

int pixland_user_coordinate(double value, double* stored)
{
    return GuardedCall([&] { *stored = Real6(Extended(value)).ToDouble(); });
}

int pixland_real6_from_bytes(const unsigned char bytes[6], double* value)
{
    Real6::TBytes Bytes;
    std::copy_n(bytes, 6, Bytes.begin());
    // Reading the bytes is exact and touches no floating-point state.
    *value = Real6::FromBytes(Bytes).ToDouble();
    return PIXLAND_OK;
}

int pixland_real6_to_bytes(double value, unsigned char bytes[6])
{
    return GuardedCall([&] {
        const Real6 Stored{Extended(value)};
        std::copy_n(Stored.Bytes().begin(), 6, bytes);
    });
}

} // extern "C"
