#include "arithmetic/float_env.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended Max = std::numeric_limits<Extended>::max();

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
        {"-1 / -0", [] { fpu::Div(-1, -0.0L); }, Zero},
        {"0 / 0", [] { fpu::Div(0, 0); }, Invalid},
        {"inf / inf", [] { fpu::Div(Inf, Inf); }, Invalid},
        {"inf - inf", [] { fpu::Sub(Inf, Inf); }, Invalid},
        {"0 * inf", [] { fpu::Mul(0, Inf); }, Invalid},
        {"max * 2", [] { fpu::Mul(Max, 2); }, Overflow},
        {"max + max", [] { fpu::Add(Max, Max); }, Overflow},
        {"1 / tiny", [] { fpu::Div(1, std::numeric_limits<Extended>::denorm_min()); }, Overflow},
        {"store beyond a double", [] { fpu::StoreDouble(1e309L); }, Overflow},
        {"truncate 2^31", [] { fpu::Trunc(2147483648.0L); }, Invalid},
        {"truncate below -2^31", [] { fpu::Trunc(-2147483649.0L); }, Invalid},
        {"truncate NaN", [] { fpu::Trunc(std::numeric_limits<Extended>::quiet_NaN()); }, Invalid},
        {"truncate infinity", [] { fpu::Trunc(-Inf); }, Invalid},
        // Precision loss, underflow and denormals pass silently.
        {"1 / 3", [] { fpu::Div(1, 3); }, "ok"},
        {"underflow", [] { fpu::Mul(std::numeric_limits<Extended>::min(), 1e-10L); }, "ok"},
        {"denormal store", [] { fpu::StoreDouble(1e-310L); }, "ok"},
        {"infinity passes through", [] { fpu::Add(Inf, 1); }, "ok"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Outcome(Case.Call), Case.Expected) << Case.Name;
}

TEST(FloatEnvironment, TruncatesTowardZeroInTheWholeRange)
{
    const struct {
        Extended Value;
        std::int32_t Expected;
    } Cases[] = {
        {49.9L, 49}, {-0.7L, 0}, {-1.5L, -1}, {137.5L, 137}, {2147483647.9L, 2147483647}, {-2147483648.9L, INT32_MIN},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(fpu::Trunc(Case.Value), Case.Expected) << static_cast<double>(Case.Value);
}

TEST(FloatEnvironment, IntermediatesKeepSixtyFourBitsAndRoundToNearestEven)
{
    SetFloatEnvironment();
    ASSERT_TRUE(FloatEnvironmentIsSet());
    // 1 + 2^-63 exists only with a 64-bit significand.
    EXPECT_GT(fpu::Add(1, std::ldexp(1.0L, -63)), 1.0L);
    // A tie rounds to even: 1 + 2^-64 is halfway between 1 and its successor.
    EXPECT_EQ(fpu::Add(1, std::ldexp(1.0L, -64)), 1.0L);
    EXPECT_EQ(fpu::Add(1 + std::ldexp(1.0L, -63), std::ldexp(1.0L, -64)), 1 + std::ldexp(1.0L, -62));
    // Stores to a double round to nearest even too.
    EXPECT_EQ(fpu::StoreDouble(1 + std::ldexp(1.0L, -53)), 1.0);

    std::fesetround(FE_TOWARDZERO);
    EXPECT_FALSE(FloatEnvironmentIsSet());
    SetFloatEnvironment();
    EXPECT_TRUE(FloatEnvironmentIsSet());
}

} // namespace
