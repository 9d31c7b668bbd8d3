// SPDX-License-Identifier: MIT
// Exact arithmetic's pixel for any doubles, held to GMP's rationals: windows and coordinates
// drawn from the whole range of doubles (subnormal, huge, far apart in exponent, reversed), and
// a quotient beyond 2^53 absent.

#include "compare/exact_mapping.h"
#include "support/rational_pixel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

TEST(ExactMapping, IsGmpsRationalQuotientTruncated)
{
    std::mt19937_64 Random(19);
    // Doubles near each other, of the figure's kind, and from anywhere in the range.
    const auto Draw = [&](int Kind, double Near) {
        switch (Kind) {
        case 0:
            return Near + std::ldexp(static_cast<double>(Random() % 2001) - 1000, -static_cast<int>(Random() % 60));
        case 1:
            return static_cast<double>(static_cast<std::int64_t>(Random() % 401) - 200) / 4;
        default: {
            double Value;
            do
                Value = std::bit_cast<double>(Random());
            while (!std::isfinite(Value));
            return Value;
        }
        }
    };
    int Present = 0;
    for (int I = 0; I < 20000; ++I) {
        const int Kind = static_cast<int>(Random() % 3);
        const int Size = static_cast<int>(Random() % 3 == 0 ? Random() % 2147483648u : Random() % 5000);
        const double Min = Draw(Kind, 0);
        const double Max = Draw(Kind, Min);
        const double X = Draw(Kind, Min);
        if (Min == Max) {
            EXPECT_FALSE(ExactScreenX(Size, Min, Max, X).has_value());
            continue;
        }
        const auto Column = ExactScreenX(Size, Min, Max, X);
        const auto Row = ExactScreenY(Size, Min, Max, X);
        ASSERT_EQ(Column, RationalPixel(Size, X, Min, Max, Min))
            << Size << " " << std::hexfloat << Min << " " << Max << " " << X;
        ASSERT_EQ(Row, RationalPixel(Size, Max, X, Max, Min))
            << Size << " " << std::hexfloat << Min << " " << Max << " " << X;
        Present += Column.has_value();
    }
    // Most draws of the first two kinds land within 2^53.
    EXPECT_GT(Present, 5000);
}

} // namespace
