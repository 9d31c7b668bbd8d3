// SPDX-License-Identifier: MIT
#include "arithmetic/float_env.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr std::uint64_t IntegerBit = TExtendedBits::IntegerBit;

// (-1)^Negative x Significand x 2^(Power - 63): a value by its fields, the same in either
// arithmetic.
Extended Make(int Power, std::uint64_t Significand = IntegerBit, bool Negative = false)
{
    return ExtendedOf({Significand, static_cast<std::uint16_t>(Power + TExtendedBits::Bias), Negative});
}

const Extended Inf = std::numeric_limits<double>::infinity();
const Extended Max = Make(16383, ~std::uint64_t{0});
const Extended DenormMin = ExtendedOf({1, 0, false});
const Extended MinNormal = Make(-16382);
// Signalling NaNs (the quiet bit clear) and an unnormal (no integer bit), on which the unit
// signals an invalid operation.
const Extended SignallingNaN = ExtendedOf({IntegerBit | 1, TExtendedBits::Special, false});
const double SignallingDouble = std::numeric_limits<double>::signaling_NaN();
const Extended Unnormal = ExtendedOf({IntegerBit >> 1, TExtendedBits::Bias, false});
const Extended QuietNaN = std::numeric_limits<double>::quiet_NaN();

std::string Outcome(const std::function<void()>& Call)
{
    try {
        Call();
    } catch (const EMathError& Error) {
        return Error.Message();
    }
    return "ok";
}

TEST(FloatEnvironment, FaultsBecomeErrorsWithTheirMessages)
{
    const std::string Zero = "Floating point division by zero", Invalid = "Invalid floating point operation",
                      Overflow = "Floating point overflow";
    const struct {
        const char* Name;
        std::function<void()> Call;
        std::string Expected;
    } Cases[] = {
        {"1 / 0", [] { fpu::Div(1, 0); }, Zero},
        {"-1 / -0", [] { fpu::Div(-1, -0.0); }, Zero},
        {"0 / 0", [] { fpu::Div(0, 0); }, Invalid},
        {"inf / inf", [] { fpu::Div(Inf, Inf); }, Invalid},
        {"inf - inf", [] { fpu::Sub(Inf, Inf); }, Invalid},
        {"0 * inf", [] { fpu::Mul(0, Inf); }, Invalid},
        {"max * 2", [] { fpu::Mul(Max, 2); }, Overflow},
        {"max + max", [] { fpu::Add(Max, Max); }, Overflow},
        {"1 / tiny", [] { fpu::Div(1, DenormMin); }, Overflow},
        {"store beyond a double", [] { fpu::StoreDouble(Make(1024)); }, Overflow},
        {"store rounding up beyond a double", [] { fpu::StoreDouble(Make(1023, ~std::uint64_t{0})); }, Overflow},
        {"truncate 2^31", [] { fpu::Trunc(2147483648.0); }, Invalid},
        {"truncate below -2^31", [] { fpu::Trunc(-2147483649.0); }, Invalid},
        {"truncate NaN", [] { fpu::Trunc(std::numeric_limits<double>::quiet_NaN()); }, Invalid},
        {"truncate infinity", [] { fpu::Trunc(-std::numeric_limits<double>::infinity()); }, Invalid},
        {"signalling NaN + 1", [] { fpu::Add(SignallingNaN, 1); }, Invalid},
        {"1 - signalling NaN", [] { fpu::Sub(1, SignallingNaN); }, Invalid},
        {"signalling NaN * quiet NaN", [] { fpu::Mul(SignallingNaN, QuietNaN); }, Invalid},
        {"signalling NaN / 0", [] { fpu::Div(SignallingNaN, 0); }, Invalid},
        {"1 / signalling NaN", [] { fpu::Div(1, SignallingNaN); }, Invalid},
        {"store a signalling NaN", [] { fpu::StoreDouble(SignallingNaN); }, Invalid},
        {"load a signalling NaN double", [] { fpu::Add(SignallingDouble, 0); }, Invalid},
        {"load a signalling NaN double as divisor", [] { fpu::Div(1.0, SignallingDouble); }, Invalid},
        {"unnormal * 1", [] { fpu::Mul(Unnormal, 1); }, Invalid},
        {"store an unnormal", [] { fpu::StoreDouble(Unnormal); }, Invalid},
        // Precision loss, underflow and denormals pass silently.
        {"1 / 3", [] { fpu::Div(1, 3); }, "ok"},
        {"underflow", [] { fpu::Mul(MinNormal, 1e-10); }, "ok"},
        {"denormal store", [] { fpu::StoreDouble(1e-310); }, "ok"},
        {"infinity passes through", [] { fpu::Add(Inf, 1); }, "ok"},
        {"NaN passes through", [] { fpu::Mul(std::numeric_limits<double>::quiet_NaN(), 0); }, "ok"},
        {"quiet NaN / 0", [] { fpu::Div(QuietNaN, 0); }, "ok"},
        {"quiet NaN stored", [] { fpu::StoreDouble(QuietNaN); }, "ok"},
        {"inf / 0", [] { fpu::Div(Inf, 0); }, "ok"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Outcome(Case.Call), Case.Expected) << Case.Name;
}

// Division by zero is signalled only for a finite dividend: an infinity over a zero is an infinity
// whose sign is the exclusive or of the operands' signs.
TEST(FloatEnvironment, AnInfinityOverZeroIsAnInfinity)
{
    const Extended NegativeInf = -std::numeric_limits<double>::infinity();
    const struct {
        Extended Dividend;
        double Divisor;
        bool Negative;
    } Cases[] = {{Inf, 0.0, false}, {Inf, -0.0, true}, {NegativeInf, 0.0, true}, {NegativeInf, -0.0, false}};
    for (const auto& Case : Cases) {
        const TExtendedBits Expected{IntegerBit, TExtendedBits::Special, Case.Negative};
        EXPECT_EQ(BitsOf(fpu::Div(Case.Dividend, Case.Divisor)), Expected)
            << BitsOf(Case.Dividend).Negative << " inf / " << Case.Divisor;
    }
}

TEST(FloatEnvironment, TruncatesTowardZeroInTheWholeRange)
{
    const struct {
        double Value;
        std::int32_t Expected;
    } Cases[] = {
        {49.9, 49},
        {-0.7, 0},
        {-1.5, -1},
        {137.5, 137},
        {2147483647.9, 2147483647},
        {1e-310, 0},
        {-2147483648.9, INT32_MIN},
        {-0.0, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(fpu::Trunc(Case.Value), Case.Expected) << Case.Value;
}

TEST(FloatEnvironment, IntermediatesKeepSixtyFourBitsAndRoundToNearestEven)
{
    SetFloatEnvironment();
    ASSERT_TRUE(FloatEnvironmentIsSet());
    const TExtendedBits One = BitsOf(1);
    // 1 + 2^-63 exists only with a 64-bit significand.
    EXPECT_EQ(BitsOf(fpu::Add(1, Make(-63))), BitsOf(Make(0, IntegerBit | 1)));
    // A tie rounds to even: 1 + 2^-64 is halfway between 1 and its successor.
    EXPECT_EQ(BitsOf(fpu::Add(1, Make(-64))), One);
    EXPECT_EQ(BitsOf(fpu::Add(Make(0, IntegerBit | 1), Make(-64))), BitsOf(Make(0, IntegerBit | 2)));
    // The smallest denormal halved is a tie between it and zero: zero, the even one.
    EXPECT_EQ(BitsOf(fpu::Div(DenormMin, 2)), BitsOf(0));
    EXPECT_EQ(BitsOf(fpu::Mul(ExtendedOf({3, 0, false}), 0.5)), BitsOf(ExtendedOf({2, 0, false})));
    // Stores to a double round to nearest even too, denormals at their own precision.
    EXPECT_EQ(fpu::StoreDouble(Make(0, IntegerBit | (std::uint64_t{1} << 10))), 1.0);
    EXPECT_EQ(fpu::StoreDouble(Make(-1075)), 0.0);
    EXPECT_EQ(fpu::StoreDouble(Make(-1075, IntegerBit | 1)), std::numeric_limits<double>::denorm_min());

    std::fesetround(FE_TOWARDZERO);
    EXPECT_FALSE(FloatEnvironmentIsSet());
    SetFloatEnvironment();
    EXPECT_TRUE(FloatEnvironmentIsSet());
}

TEST(FloatEnvironment, ConversionsFromIntAndDoubleAreExact)
{
    const struct {
        Extended Value;
        TExtendedBits Expected;
    } Cases[] = {
        {0, {0, 0, false}},
        {-0.0, {0, 0, true}},
        {1, {IntegerBit, TExtendedBits::Bias, false}},
        {-20, {0xA000000000000000, TExtendedBits::Bias + 4, true}},
        {INT32_MIN, {IntegerBit, TExtendedBits::Bias + 31, true}},
        // The double nearest 0.1: where doubles are computed in extended precision (32-bit x86),
        // the literal alone is the extended value nearest 0.1 until a cast rounds it.
        {static_cast<double>(0.1), {0xCCCCCCCCCCCCD000, TExtendedBits::Bias - 4, false}},
        {std::numeric_limits<double>::denorm_min(), {IntegerBit, TExtendedBits::Bias - 1074, false}},
        {std::numeric_limits<double>::infinity(), {IntegerBit, TExtendedBits::Special, false}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(BitsOf(Case.Value), Case.Expected);
}

} // namespace
