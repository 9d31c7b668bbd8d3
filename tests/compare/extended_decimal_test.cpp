// SPDX-License-Identifier: MIT
// The exact decimal text of extended values, which pixland-explain prints whatever arithmetic
// the build uses: checked against known texts, and on the x87 unit against the C library's own
// printf of the same long double.

#include "arithmetic/float_env.h"
#include "compare/extended_decimal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

std::string GText(const TExtendedBits& Bits, int Precision)
{
    return TExtendedDecimal::Of(Bits).Rounded(Precision).GText(Precision);
}

TEST(ExtendedDecimal, WritesAsPrintfG)
{
    constexpr int Bias = TExtendedBits::Bias;
    const struct {
        TExtendedBits Bits;
        int Precision;
        const char* Text;
    } Cases[] = {
        {{0, 0, false}, 17, "0"},
        {{0, 0, true}, 17, "-0"},
        {{TExtendedBits::IntegerBit, Bias, false}, 17, "1"},
        {{0x8900000000000000, Bias + 7, false}, 17, "137"},
        {{0x8980000000000000, Bias + 7, true}, 17, "-137.5"},
        // 0.1 as a double, exactly 0.1000000000000000055511151231257827...
        {{0xCCCCCCCCCCCCD000, Bias - 4, false}, 17, "0.10000000000000001"},
        {{0xCCCCCCCCCCCCD000, Bias - 4, false}, 21, "0.100000000000000005551"},
        // 2^-20 = 9.5367431640625e-07: below 10^-4 in scientific form.
        {{TExtendedBits::IntegerBit, Bias - 20, false}, 17, "9.5367431640625e-07"},
        // 2^70 = 1180591620717411303424: 22 digits, more than the precision.
        {{TExtendedBits::IntegerBit, Bias + 70, false}, 17, "1.1805916207174113e+21"},
        {{TExtendedBits::IntegerBit, Bias + 56, false}, 17, "72057594037927936"},
        // Ties to even at one digit: 2.5 goes to 2, 3.5 to 4.
        {{0xA000000000000000, Bias + 1, false}, 1, "2"},
        {{0xE000000000000000, Bias + 1, false}, 1, "4"},
        // 9.5 at one digit carries into a new digit.
        {{0x9800000000000000, Bias + 3, false}, 1, "1e+01"},
        // The smallest denormal and the largest finite value.
        {{1, 0, false}, 17, "3.6451995318824746e-4951"},
        {{0xFFFFFFFFFFFFFFFF, 0x7FFE, false}, 17, "1.1897314953572318e+4932"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(GText(Case.Bits, Case.Precision), Case.Text) << Case.Text;
}

TEST(ExtendedDecimal, WholePartIsTheTruncation)
{
    constexpr int Bias = TExtendedBits::Bias;
    const struct {
        TExtendedBits Bits;
        const char* Whole;
    } Cases[] = {
        {{0, 0, false}, "0"},
        {{0xC000000000000000, Bias - 1, true}, "0"},
        {{0x88FFFFFFFFFFFFFF, Bias + 7, false}, "136"},
        {{0x8900000000000000, Bias + 7, false}, "137"},
        {{TExtendedBits::IntegerBit, Bias + 70, true}, "1180591620717411303424"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TExtendedDecimal::Of(Case.Bits).WholePart(), Case.Whole) << Case.Whole;
}

#if !PIXLAND_SOFT_EXTENDED
// Where the extended value is the x87 unit's long double, the C library prints it exactly
// rounded: the same text, for values of every size and every precision the tool uses.
TEST(ExtendedDecimal, AgreesWithTheCLibrary)
{
    std::mt19937_64 Random(20261215);
    std::uniform_int_distribution<int> Exponent(1, 0x7FFE);
    std::uniform_int_distribution<int> NearOne(TExtendedBits::Bias - 80, TExtendedBits::Bias + 80);
    for (int I = 0; I < 4000; ++I) {
        TExtendedBits Bits;
        Bits.Significand = Random() | TExtendedBits::IntegerBit;
        // Mostly the magnitudes of pixel sums; some anywhere in the range, some denormal.
        Bits.Exponent = static_cast<std::uint16_t>(I % 8 == 0 ? Exponent(Random) : NearOne(Random));
        if (I % 50 == 0) Bits = {Random() >> 1, 0, false};
        // Rounding ties: a few digits only.
        if (I % 3 == 0) Bits.Significand &= ~std::uint64_t{0} << 40;
        Bits.Negative = I % 2 == 1;
        const TExtendedDecimal Exact = TExtendedDecimal::Of(Bits);
        for (const int Precision : {1, 2, 17, 18, 19, 20, 21}) {
            char Expected[64];
            std::snprintf(Expected, sizeof Expected, "%.*Lg", Precision, ExtendedOf(Bits));
            ASSERT_EQ(Exact.Rounded(Precision).GText(Precision), Expected)
                << "significand " << Bits.Significand << ", exponent " << Bits.Exponent << ", precision " << Precision;
        }
    }
}
#endif

} // namespace
