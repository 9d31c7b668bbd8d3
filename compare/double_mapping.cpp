// SPDX-License-Identifier: MIT
// Built with -ffp-contract=off (tools/CMakeLists.txt): a product and the sum it feeds are two
// roundings, never one fused multiply-add.

#include "compare/double_mapping.h"

#include <cfloat>

// Every double operation rounds to a double, as SSE2 arithmetic does; x87 arithmetic would keep
// extended intermediates, which is the program's arithmetic, not a port's.
static_assert(FLT_EVAL_METHOD == 0, "the port's arithmetic needs double operations evaluated in double precision");
#ifdef __FAST_MATH__
#error "the port's arithmetic needs IEEE rounding of every operation: build without -ffast-math"
#endif

TDoubleMapping DoubleUserWindow(int Width, int Height, double XMin, double XMax, double YMin, double YMax)
{
    TDoubleMapping Mapping;
    Mapping.ScaleX = Width / (XMax - XMin);
    Mapping.ScaleY = Height / (YMax - YMin);
    Mapping.OffsetX = -XMin * Mapping.ScaleX;
    Mapping.OffsetY = YMax * Mapping.ScaleY;
    return Mapping;
}

std::int64_t DoubleScreenX(const TDoubleMapping& Mapping, double X)
{
    const double Product = Mapping.ScaleX * X;
    return static_cast<std::int64_t>(Mapping.OffsetX + Product);
}

std::int64_t DoubleScreenY(const TDoubleMapping& Mapping, double Y)
{
    const double Product = Mapping.ScaleY * Y;
    return static_cast<std::int64_t>(Mapping.OffsetY - Product);
}

namespace {

std::optional<std::int64_t> Truncated(double Sum)
{
    // 2^63: the first magnitude a 64-bit whole number cannot hold; NaN fails both tests.
    if (!(Sum < 9223372036854775808.0 && Sum > -9223372036854775808.0)) return std::nullopt;
    return static_cast<std::int64_t>(Sum);
}

} // namespace

std::optional<std::int64_t> CheckedDoubleScreenX(const TDoubleMapping& Mapping, double X)
{
    const double Product = Mapping.ScaleX * X;
    return Truncated(Mapping.OffsetX + Product);
}

std::optional<std::int64_t> CheckedDoubleScreenY(const TDoubleMapping& Mapping, double Y)
{
    const double Product = Mapping.ScaleY * Y;
    return Truncated(Mapping.OffsetY - Product);
}
