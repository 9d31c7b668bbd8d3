// SPDX-License-Identifier: MIT
// A port's pixels in IEEE doubles, held to GNU MPFR set to the double's precision and range:
// every operation rounded once, subnormal results too, whatever unit the compiler evaluates
// doubles on (i386 evaluates them on the x87 unit).

#include "compare/double_mapping.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

namespace {

using TMpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// One IEEE operation on doubles, correctly rounded to nearest among the doubles, subnormals and
// overflow included.
double Ieee(TMpfrOperation Operation, double A, double B)
{
    const mpfr_exp_t Emin = mpfr_get_emin();
    const mpfr_exp_t Emax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t X, Y, Result;
    mpfr_inits2(53, X, Y, Result, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(X, A, MPFR_RNDN);
    mpfr_set_d(Y, B, MPFR_RNDN);
    const int Ternary = Operation(Result, X, Y, MPFR_RNDN);
    mpfr_subnormalize(Result, mpfr_check_range(Result, Ternary, MPFR_RNDN), MPFR_RNDN);
    const double Value = mpfr_get_d(Result, MPFR_RNDN);
    mpfr_clears(X, Y, Result, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(Emin);
    mpfr_set_emax(Emax);
    return Value;
}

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
        const double Scale = Ieee(mpfr_div, Size, Ieee(mpfr_sub, XMax, XMin));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Mapping.ScaleX), std::bit_cast<std::uint64_t>(Scale))
            << std::hexfloat << XMin << " " << XMax << " " << Size;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Mapping.OffsetX),
                  std::bit_cast<std::uint64_t>(Ieee(mpfr_mul, -XMin, Scale)));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Mapping.OffsetY),
                  std::bit_cast<std::uint64_t>(Ieee(mpfr_mul, XMax, Scale)));
        // A coordinate whose product with the scale lands from the subnormals to beyond 2^63.
        const int ScaleExponent = std::ilogb(Scale == 0 ? 1 : Scale);
        const double X = Draw(-1090 - ScaleExponent, 70 - ScaleExponent);
        const double Product = Ieee(mpfr_mul, Mapping.ScaleX, X);
        Subnormal += Product != 0 && std::fabs(Product) < 0x1p-1022;
        EXPECT_EQ(CheckedDoubleScreenX(Mapping, X), Truncated(Ieee(mpfr_add, Mapping.OffsetX, Product)))
            << std::hexfloat << Mapping.ScaleX << " " << X;
        EXPECT_EQ(CheckedDoubleScreenY(Mapping, X), Truncated(Ieee(mpfr_sub, Mapping.OffsetY, Product)))
            << std::hexfloat << Mapping.ScaleY << " " << X;
    }
    // The draws reach the subnormal products that an x87 unit would round twice.
    EXPECT_GT(Subnormal, 100);
}

} // namespace
