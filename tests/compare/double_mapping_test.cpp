// SPDX-License-Identifier: MIT
// A port's pixels in IEEE doubles, held to GNU MPFR set to the double's precision and range
// (support/ieee_double.h): every operation rounded once, subnormal results too, whatever unit the
// compiler evaluates doubles on (i386 evaluates them on the x87 unit).

#include "compare/double_mapping.h"
#include "support/ieee_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

namespace {

std::optional<std::int64_t> Truncated(double Sum)
{
    if (!(std::fabs(Sum) < 0x1p63)) return std::nullopt;
    return static_cast<std::int64_t>(Sum);
}

TEST(DoubleMapping, RoundsEveryOperationOnceAsIeeeDoublesDo)
{
    std::mt19937_64 Random(26);
    // Bounds and coordinates whose quotients, products and sums land anywhere: among the
    // subnormals (where an x87 unit rounds twice), near overflow, and at the figure's scale.
    const auto Draw = [&](int Low, int High) {
        const double Significand = 1 + static_cast<double>(Random() % (std::uint64_t{1} << 52)) * 0x1p-52;
        const int Exponent = Low + static_cast<int>(Random() % static_cast<std::uint64_t>(High - Low + 1));
        // Every finite double's exponent, the subnormals' among them.
        const double Value = std::ldexp(Significand, std::clamp(Exponent, -1074, 1023));
        return Random() % 2 == 0 ? Value : -Value;
    };
    int Subnormal = 0;
    for (int I = 0; I < 20000; ++I) {
        const int Size = static_cast<int>(Random() % 100000);
        const int Kind = static_cast<int>(Random() % 3);
        const int Exponent = Kind == 0 ? 0 : Kind == 1 ? 1000 : -1000;
        const double XMin = Draw(Exponent - 30, Exponent + 20);
        const double XMax = Draw(Exponent - 30, Exponent + 20);
        if (XMin == XMax) continue;
        const TDoubleMapping Mapping = DoubleUserWindow(Size, Size, XMin, XMax, XMin, XMax);
        const double Scale = ieee_double::Divide(Size, ieee_double::Subtract(XMax, XMin));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Mapping.ScaleX), std::bit_cast<std::uint64_t>(Scale))
            << std::hexfloat << XMin << " " << XMax << " " << Size;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Mapping.OffsetX),
                  std::bit_cast<std::uint64_t>(ieee_double::Multiply(-XMin, Scale)));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Mapping.OffsetY),
                  std::bit_cast<std::uint64_t>(ieee_double::Multiply(XMax, Scale)));
        // A coordinate whose product with the scale lands from the subnormals to beyond 2^63.
        const int ScaleExponent = std::isfinite(Scale) && Scale != 0 ? std::ilogb(Scale) : 0;
        const double X = Draw(-1090 - ScaleExponent, 70 - ScaleExponent);
        const double Product = ieee_double::Multiply(Mapping.ScaleX, X);
        Subnormal += Product != 0 && std::fabs(Product) < 0x1p-1022;
        EXPECT_EQ(CheckedDoubleScreenX(Mapping, X), Truncated(ieee_double::Add(Mapping.OffsetX, Product)))
            << std::hexfloat << Mapping.ScaleX << " " << X;
        EXPECT_EQ(CheckedDoubleScreenY(Mapping, X), Truncated(ieee_double::Subtract(Mapping.OffsetY, Product)))
            << std::hexfloat << Mapping.ScaleY << " " << X;
    }
    // The draws reach the subnormal products that an x87 unit would round twice.
    EXPECT_GT(Subnormal, 100);
}

} // namespace
