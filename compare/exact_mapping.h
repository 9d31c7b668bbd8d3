// SPDX-License-Identifier: MIT
#pragma once
// The pixel of exact rational arithmetic, truncated toward zero: the column of user x is
// Width (x - XMin) / (XMax - XMin), the row of user y is Height (YMax - y) / (YMax - YMin).
// Whole-number coordinates only, as the figure's are; with sizes below 2^31 and coordinates
// below 2^31 in magnitude every product fits 64 bits. The bounds of an axis differ.

#include <cstdint>

inline std::int64_t ExactScreenX(std::int64_t Width, std::int64_t XMin, std::int64_t XMax, std::int64_t X)
{
    // C++ division truncates toward zero.
    return Width * (X - XMin) / (XMax - XMin);
}

inline std::int64_t ExactScreenY(std::int64_t Height, std::int64_t YMin, std::int64_t YMax, std::int64_t Y)
{
    return Height * (YMax - Y) / (YMax - YMin);
}
