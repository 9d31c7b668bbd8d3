#include "exceptions.h"
#include "real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using TBytes = Real6::TBytes;

struct TNarrowCase {
    const char* Name;
    Extended Value;
    TBytes Bytes;
};

// 2^Exponent, exact.
Extended Pow2(int Exponent)
{
    return std::ldexp(1.0L, Exponent);
}

TEST(Real6, NarrowsToTheExpectedBytes)
{
    const TNarrowCase Cases[] = {
        {"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
        {"negative zero", -0.0L, {0, 0, 0, 0, 0, 0}},
        {"one", 1.0L, {0x81, 0, 0, 0, 0, 0}},
        {"200", 200.0L, {0x88, 0, 0, 0, 0, 0x48}},
        {"-20", -20.0L, {0x85, 0, 0, 0, 0, 0xA0}},
        {"-10", -10.0L, {0x84, 0, 0, 0, 0, 0xA0}},
        {"10", 10.0L, {0x84, 0, 0, 0, 0, 0x20}},
        {"50", 50.0L, {0x86, 0, 0, 0, 0, 0x48}},
        {"25", 25.0L, {0x85, 0, 0, 0, 0, 0x48}},
        // The x offset of a 270-pixel image over x -40..70: 40 x the double nearest 27/11.
        {"offset 40*27/11", 40.0L * (270.0 / 110.0), {0x87, 0xD1, 0x45, 0x17, 0x5D, 0x44}},
        // The first dropped bit alone decides: set, the kept bits round up (away from zero).
        {"tie rounds up", 1.0L + Pow2(-40), {0x81, 0x01, 0, 0, 0, 0}},
        {"negative tie rounds away from zero", -(1.0L + Pow2(-40)), {0x81, 0x01, 0, 0, 0, 0x80}},
        {"below the tie truncates", 1.0L + Pow2(-40) - Pow2(-63), {0x81, 0, 0, 0, 0, 0}},
        {"carry raises the exponent", 2.0L - Pow2(-40), {0x82, 0, 0, 0, 0, 0}},
        {"largest", (2.0L - Pow2(-39)) * Pow2(126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"smallest", Pow2(-128), {0x01, 0, 0, 0, 0, 0}},
        {"rounds up into the range", (2.0L - Pow2(-40)) * Pow2(-129), {0x01, 0, 0, 0, 0, 0}},
        {"below the range is zero", Pow2(-129), {0, 0, 0, 0, 0, 0}},
        {"negative below the range is zero", -Pow2(-140), {0, 0, 0, 0, 0, 0}},
        {"extended denormal is zero", std::numeric_limits<Extended>::denorm_min(), {0, 0, 0, 0, 0, 0}},
    };
    for (const TNarrowCase& Case : Cases)
        EXPECT_EQ(Real6(Case.Value).Bytes(), Case.Bytes) << Case.Name;
}

TEST(Real6, NarrowingFailsAtTwoToThe127)
{
    const Extended Overflowing[] = {
        Pow2(127),
        -Pow2(127),
        (2.0L - Pow2(-40)) * Pow2(126), // rounds up to 2^127
        std::numeric_limits<Extended>::max(),
        std::numeric_limits<Extended>::infinity(),
    };
    for (const Extended Value : Overflowing) {
        try {
            Real6 Narrowed(Value);
            ADD_FAILURE() << "no error for " << static_cast<double>(Value);
        } catch (const EOverflow& Error) {
            EXPECT_EQ(Error.Message(), "Floating point overflow");
        }
    }
    EXPECT_THROW(Real6{std::numeric_limits<Extended>::quiet_NaN()}, EInvalidOp);
}

TEST(Real6, WidensExactly)
{
    EXPECT_EQ(Real6::FromBytes({0x88, 0, 0, 0, 0, 0x48}).ToExtended(), 200.0L);
    EXPECT_EQ(Real6::FromBytes({0x85, 0, 0, 0, 0, 0xA0}).ToDouble(), -20.0);
    EXPECT_EQ(Real6::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).ToExtended(), (2.0L - Pow2(-39)) * Pow2(126));
    EXPECT_EQ(Real6::FromBytes({0x01, 0, 0, 0, 0, 0x80}).ToExtended(), -Pow2(-128));
    // An exponent byte of 0 is zero whatever the other bytes say.
    EXPECT_EQ(Real6::FromBytes({0, 0xFF, 0x12, 0, 0, 0xFF}).ToExtended(), 0.0L);
}

TEST(Real6, EveryValueSurvivesWideningAndNarrowing)
{
    std::mt19937_64 Random(20261215);
    for (int I = 0; I < 100000; ++I) {
        TBytes Bytes{};
        const std::uint64_t Bits = Random();
        for (int B = 0; B < 6; ++B)
            Bytes[B] = static_cast<std::uint8_t>(Bits >> (8 * B));
        if (Bytes[0] == 0) Bytes[0] = 1;
        const Real6 Value = Real6::FromBytes(Bytes);
        ASSERT_EQ(Real6(Value.ToExtended()).Bytes(), Bytes);
        ASSERT_EQ(static_cast<Extended>(Value.ToDouble()), Value.ToExtended());
    }
}

} // namespace
