// SPDX-License-Identifier: MIT
#pragma once
// The pixel of exact rational arithmetic, truncated toward zero: the column of user x is
// Width (x - XMin) / (XMax - XMin), the row of user y is Height (YMax - y) / (YMax - YMin), each
// double taken as the exact binary fraction it is. No rounding anywhere, so no six-byte offsets
// and no extended sums: the pixel the user window means.

#include <cstdint>
#include <optional>

// Absent when the bounds are equal or the pixel lies beyond 2^53 in magnitude. Size from 0 to
// 2^31 - 1; finite doubles only.
std::optional<std::int64_t> ExactScreenX(int Width, double XMin, double XMax, double X);
std::optional<std::int64_t> ExactScreenY(int Height, double YMin, double YMax, double Y);
