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

// Windows whose quotient overflows a double before the division, or lies within a few units of a
// double's last place of a whole number: where an estimate in a long double of only double's
// range or precision (armhf, ppc64el) would give no pixel or the one below.
TEST(ExactMapping, NeedsNoWiderLongDouble)
{
    struct TCase {
        int Width, Height;
        double XMin, XMax, YMin, YMax;
    };
    const TCase Cases[] = {
        {270, 100000, -7.599931425900166e-289, -6.927310025482292e-90, 5.077518592886711e-195, 1},
        {270, 100000, 5.729694336722087e-38, -4.27432583860208e-282, -493.75, 6.8804397551063145e-118},
        {2147483647, 100000, 1.741381917503282e-150, -2.7863744475003485e+234, 3.1682275428379025e-294, 18960.09827864},
        {2147483647, 2147483647, -1.7976931348623157e308, 1.7976931348623157e308, -4.9e-324, 4.9e-324},
    };
    for (const TCase& Case : Cases) {
        // The bounds, points a pixel apart near both ends and through the middle, and doubles
        // next to them.
        for (int Step = 0; Step <= 64; ++Step) {
            for (const double Fraction : {0.0, 1.0 / 3, 0.5, 1.0}) {
                // Weighted, so that bounds a whole range apart do not overflow.
                const double T = Fraction + Step * 0x1p-40;
                const double X = Case.XMin * (1 - T) + Case.XMax * T;
                const double Y = Case.YMin * (1 - T) + Case.YMax * T;
                for (const double Near : {std::nextafter(X, -INFINITY), X, std::nextafter(X, INFINITY)}) {
                    if (!std::isfinite(Near)) continue;
                    ASSERT_EQ(ExactScreenX(Case.Width, Case.XMin, Case.XMax, Near),
                              RationalPixel(Case.Width, Near, Case.XMin, Case.XMax, Case.XMin))
                        << std::hexfloat << Case.XMin << " " << Case.XMax << " " << Near;
                }
                for (const double Near : {std::nextafter(Y, -INFINITY), Y, std::nextafter(Y, INFINITY)}) {
                    if (!std::isfinite(Near)) continue;
                    ASSERT_EQ(ExactScreenY(Case.Height, Case.YMin, Case.YMax, Near),
                              RationalPixel(Case.Height, Case.YMax, Near, Case.YMax, Case.YMin))
                        << std::hexfloat << Case.YMin << " " << Case.YMax << " " << Near;
                }
            }
        }
    }
}

} // namespace
