// SPDX-License-Identifier: MIT
#pragma once
// A seam for the tests, apart from the bitmap's own header: when set, it is asked before the pixels
// of every new or resized surface are allocated, with their count, and a true answer makes that
// allocation fail as the system's would (EOutOfMemory). Unset, the default, allocation is left to
// the system. Process-wide.

#include <cstddef>
#include <functional>

inline std::function<bool(std::size_t Pixels)> BitmapAllocationFails;
