// SPDX-License-Identifier: MIT
#pragma once
// A point in user coordinates: X, then Y, each a six-byte real (twelve bytes), passed by value.

#include "usercoords/real6.h"

struct TUserPoint {
    Real6 X;
    Real6 Y;
    friend bool operator==(const TUserPoint&, const TUserPoint&) = default;
};

static_assert(sizeof(TUserPoint) == 12);
