// SPDX-License-Identifier: MIT
#pragma once
// The mapping as a straightforward port computes it in IEEE doubles: the scales, the offsets,
// every product and every sum rounded to a double; no six-byte offsets, no extended
// intermediates, no fused multiply-add; the pixel truncated toward zero.

#include <cstdint>
#include <optional>

struct TDoubleMapping {
    double ScaleX = 0;  // Width / (XMax - XMin)
    double ScaleY = 0;  // Height / (YMax - YMin)
    double OffsetX = 0; // -XMin x ScaleX
    double OffsetY = 0; // YMax x ScaleY
};

TDoubleMapping DoubleUserWindow(int Width, int Height, double XMin, double XMax, double YMin, double YMax);

// OffsetX + ScaleX x X, truncated. The sum must be finite and below 2^63 in magnitude, as it is
// for every point of the figure at every image size.
std::int64_t DoubleScreenX(const TDoubleMapping& Mapping, double X);

// OffsetY - ScaleY x Y, truncated, under the same condition.
std::int64_t DoubleScreenY(const TDoubleMapping& Mapping, double Y);

// The same, absent when the sum is not finite or lies beyond 2^63 in magnitude.
std::optional<std::int64_t> CheckedDoubleScreenX(const TDoubleMapping& Mapping, double X);
std::optional<std::int64_t> CheckedDoubleScreenY(const TDoubleMapping& Mapping, double Y);
