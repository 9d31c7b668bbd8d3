// SPDX-License-Identifier: MIT
// Built with -ffp-contract=off (compare/CMakeLists.txt): a product and the sum it feeds are two
// roundings, never one fused multiply-add.

#include "compare/double_mapping.h"

#include <cfloat>

#ifdef __FAST_MATH__
#error "the port's arithmetic needs IEEE rounding of every operation: build without -ffast-math"
#endif

namespace {

#if FLT_EVAL_METHOD == 0

// Every double operation rounds once to a double, as SSE2, NEON, POWER and z/Architecture do.
// Nothing to set; a scope all the same, as on the x87 unit.
struct TDoubleEvaluation {
    ~TDoubleEvaluation() {}
};
double Product(double A, double B)
{
    return A * B;
}
double Quotient(double A, double B)
{
    return A / B;
}
double Sum(double A, double B)
{
    return A + B;
}

#elif FLT_EVAL_METHOD == 2 && defined(__i386__)

// Doubles evaluated on the x87 unit (i386), whose extended intermediates are the program's
// arithmetic, not a port's. For the computation the unit rounds significands to 53 bits; its
// exponent is still wider than a double's, so every result is stored to a double, and products
// and quotients are computed 2^15360 smaller: the double's smallest normal 2^-1022 is then the
// unit's, 2^-16382, and a result among the subnormals loses the bits a double's would, in the one
// rounding. Scaling back is exact; a result beyond the double's range becomes an infinity when
// stored, as IEEE rounding makes it. A sum that lands among the subnormals is exact.
class TDoubleEvaluation {
public:
    TDoubleEvaluation()
    {
        asm volatile("fnstcw %0" : "=m"(FSaved));
        // Precision control, bits 8 and 9: 10 is a 53-bit significand.
        const std::uint16_t Word = static_cast<std::uint16_t>((FSaved & ~0x0300u) | 0x0200u);
        asm volatile("fldcw %0" : : "m"(Word) : "memory");
    }
    ~TDoubleEvaluation() { asm volatile("fldcw %0" : : "m"(FSaved) : "memory"); }
    TDoubleEvaluation(const TDoubleEvaluation&) = delete;
    TDoubleEvaluation& operator=(const TDoubleEvaluation&) = delete;

private:
    std::uint16_t FSaved = 0;
};

constexpr long double Down = 0x1p-15360L;
constexpr long double Up = 0x1p15360L;

double Product(double A, double B)
{
    const long double Scaled = static_cast<long double>(A) * Down * static_cast<long double>(B);
    const volatile double Stored = static_cast<double>(Scaled * Up);
    return Stored;
}

double Quotient(double A, double B)
{
    const long double Scaled = static_cast<long double>(A) * Down / static_cast<long double>(B);
    const volatile double Stored = static_cast<double>(Scaled * Up);
    return Stored;
}

double Sum(double A, double B)
{
    const volatile double Stored = A + B;
    return Stored;
}

#else
#error "the port's arithmetic needs double operations rounded as IEEE doubles round them"
#endif

} // namespace

TDoubleMapping DoubleUserWindow(int Width, int Height, double XMin, double XMax, double YMin, double YMax)
{
    const TDoubleEvaluation Evaluation;
    TDoubleMapping Mapping;
    Mapping.ScaleX = Quotient(Width, Sum(XMax, -XMin));
    Mapping.ScaleY = Quotient(Height, Sum(YMax, -YMin));
    Mapping.OffsetX = Product(-XMin, Mapping.ScaleX);
    Mapping.OffsetY = Product(YMax, Mapping.ScaleY);
    return Mapping;
}

std::int64_t DoubleScreenX(const TDoubleMapping& Mapping, double X)
{
    const TDoubleEvaluation Evaluation;
    return static_cast<std::int64_t>(Sum(Mapping.OffsetX, Product(Mapping.ScaleX, X)));
}

std::int64_t DoubleScreenY(const TDoubleMapping& Mapping, double Y)
{
    const TDoubleEvaluation Evaluation;
    return static_cast<std::int64_t>(Sum(Mapping.OffsetY, -Product(Mapping.ScaleY, Y)));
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
    const TDoubleEvaluation Evaluation;
    return Truncated(Sum(Mapping.OffsetX, Product(Mapping.ScaleX, X)));
}

std::optional<std::int64_t> CheckedDoubleScreenY(const TDoubleMapping& Mapping, double Y)
{
    const TDoubleEvaluation Evaluation;
    return Truncated(Sum(Mapping.OffsetY, -Product(Mapping.ScaleY, Y)));
}
