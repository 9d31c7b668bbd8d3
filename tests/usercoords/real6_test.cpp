// SPDX-License-Identifier: MIT
#include "system/exceptions.h"
#include "usercoords/real6.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using TBytes = Real6::TBytes;

struct TNarrowCase {
    const char* Name;
    Extended Value;
    TBytes Bytes;
};

// Alone as a significand this bit stands for 1, so Make(0) is 1 and Make(P) is 2^P.
constexpr std::uint64_t IntegerBit = TExtendedBits::IntegerBit;
// 2 - 2^-40 and 2 - 2^-39 as significands: every bit a six-byte real keeps set, and the first one
// it drops.
constexpr std::uint64_t AllOnesAndTie = 0xFFFFFFFFFF800000;
constexpr std::uint64_t AllOnes = 0xFFFFFFFFFF000000;

// (-1)^Negative x Significand x 2^(Power - 63), exact.
Extended Make(int Power, std::uint64_t Significand = IntegerBit, bool Negative = false)
{
    return ExtendedOf({Significand, static_cast<std::uint16_t>(Power + TExtendedBits::Bias), Negative});
}

// The expected bytes hold the exponent first, with 0x81 for 2^0, and the sign in the top bit of
// the last byte; the leading 1 of the significand is not stored. So 200 = 1.5625 x 2^7 has
// exponent byte 0x88 and last byte 0x48 (0.5625 x 128 = 72), and -20 = -1.25 x 2^4 has 0x85 and
// 0x20 | 0x80 = 0xA0.
TEST(Real6, NarrowsToTheExpectedBytes)
{
    // The cases around 2^-128 fix the order of steps: rounding comes before the range check, so a
    // value just under 2^-128 becomes the smallest real, while 2^-129 itself becomes zero.
    const TNarrowCase Cases[] = {
        {"zero", 0, {0, 0, 0, 0, 0, 0}},
        {"negative zero", -0.0, {0, 0, 0, 0, 0, 0}},
        {"one", 1, {0x81, 0, 0, 0, 0, 0}},
        {"200", 200, {0x88, 0, 0, 0, 0, 0x48}},
        {"-20", -20, {0x85, 0, 0, 0, 0, 0xA0}},
        {"-10", -10.0, {0x84, 0, 0, 0, 0, 0xA0}},
        {"10", 10, {0x84, 0, 0, 0, 0, 0x20}},
        {"50", 50.0, {0x86, 0, 0, 0, 0, 0x48}},
        {"25", 25, {0x85, 0, 0, 0, 0, 0x48}},
        // The x offset of a 270-pixel image over x -40..70: 40 x the double nearest 27/11.
        {"offset 40*27/11", fpu::Mul(40, 270.0 / 110.0), {0x87, 0xD1, 0x45, 0x17, 0x5D, 0x44}},
        // The first dropped bit alone decides: set, the kept bits round up (away from zero).
        {"tie rounds up", Make(0, IntegerBit | (1u << 23)), {0x81, 0x01, 0, 0, 0, 0}},
        {"negative tie rounds away from zero", Make(0, IntegerBit | (1u << 23), true), {0x81, 0x01, 0, 0, 0, 0x80}},
        {"below the tie truncates", Make(0, IntegerBit | ((1u << 23) - 1)), {0x81, 0, 0, 0, 0, 0}},
        {"carry raises the exponent", Make(0, AllOnesAndTie), {0x82, 0, 0, 0, 0, 0}},
        {"largest", Make(126, AllOnes), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"smallest", Make(-128), {0x01, 0, 0, 0, 0, 0}},
        {"rounds up into the range", Make(-129, AllOnesAndTie), {0x01, 0, 0, 0, 0, 0}},
        {"below the range is zero", Make(-129), {0, 0, 0, 0, 0, 0}},
        {"negative below the range is zero", Make(-140, IntegerBit, true), {0, 0, 0, 0, 0, 0}},
        {"extended denormal is zero", ExtendedOf({1, 0, false}), {0, 0, 0, 0, 0, 0}},
    };
    for (const TNarrowCase& Case : Cases)
        EXPECT_EQ(Real6(Case.Value).Bytes(), Case.Bytes) << Case.Name;
}

// Exponent byte 0xFF stands for 2^126, so 2^127 would need 0x81 + 127 = 256, which no longer fits
// the byte.
TEST(Real6, NarrowingFailsAtTwoToThe127)
{
    const Extended Overflowing[] = {
        Make(127),
        Make(127, IntegerBit, true),
        Make(126, AllOnesAndTie), // rounds up to 2^127
        Make(16383, ~std::uint64_t{0}),
        std::numeric_limits<double>::infinity(),
    };
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked too.
    for (const Extended Value : Overflowing) {
        try {
            Real6 Narrowed(Value);
            ADD_FAILURE() << "no error for 2^" << BitsOf(Value).Exponent - TExtendedBits::Bias;
        } catch (const EOverflow& Error) {
            EXPECT_EQ(Error.Message(), "Floating point overflow");
        }
    }
    // NaN is an invalid operation, whereas the infinity above counts as an overflow.
    EXPECT_THROW(Real6{std::numeric_limits<double>::quiet_NaN()}, EInvalidOp);
}

// Comparing through BitsOf checks the sign of a zero as well, which == on doubles ignores: the
// zero case below has its sign bit set and must still widen to positive zero.
TEST(Real6, WidensExactly)
{
    EXPECT_EQ(BitsOf(Real6::FromBytes({0x88, 0, 0, 0, 0, 0x48}).ToExtended()), BitsOf(200));
    EXPECT_EQ(Real6::FromBytes({0x85, 0, 0, 0, 0, 0xA0}).ToDouble(), -20.0);
    EXPECT_EQ(BitsOf(Real6::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).ToExtended()), BitsOf(Make(126, AllOnes)));
    EXPECT_EQ(BitsOf(Real6::FromBytes({0x01, 0, 0, 0, 0, 0x80}).ToExtended()), BitsOf(Make(-128, IntegerBit, true)));
    // An exponent byte of 0 is zero whatever the other bytes say.
    EXPECT_EQ(BitsOf(Real6::FromBytes({0, 0xFF, 0x12, 0, 0, 0xFF}).ToExtended()), BitsOf(0));
    EXPECT_EQ(Real6::FromBytes({0, 0xFF, 0x12, 0, 0, 0xFF}).ToDouble(), 0.0);
}

TEST(Real6, EveryValueSurvivesWideningAndNarrowing)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 Random(20261215);
    for (int I = 0; I < 100000; ++I) {
        TBytes Bytes{};
        const std::uint64_t Bits = Random();
        for (int B = 0; B < 6; ++B)
            Bytes[B] = static_cast<std::uint8_t>(Bits >> (8 * B));
        // With exponent byte 0 the value is zero and narrows to six zero bytes, so other nonzero
        // bytes could not survive the round trip.
        if (Bytes[0] == 0) Bytes[0] = 1;
        const Real6 Value = Real6::FromBytes(Bytes);
        // ASSERT stops at the first mismatch, where EXPECT could print up to 100000 of them.
        ASSERT_EQ(Real6(Value.ToExtended()).Bytes(), Bytes);
        // A double has 52 fraction bits and a wider exponent range, so the 39 stored here fit
        // without rounding and both widenings must agree bit for bit.
        ASSERT_EQ(BitsOf(Value.ToDouble()), BitsOf(Value.ToExtended()));
    }
}

} // namespace
