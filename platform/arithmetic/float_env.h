#pragma once
// The floating-point environment of the program's arithmetic.
//
// Every intermediate result is an 80-bit extended value (64-bit significand) rounded to
// nearest even. Division by zero, invalid operations and overflow are errors (EZeroDivide,
// EInvalidOp, EOverflow); precision loss, underflow and denormal operands pass silently.
//
// The hardware exceptions stay masked: a trap would arrive as a signal, not as a C++
// exception. Instead each operation below classifies its operands and result exactly as the
// unmasked x87 unit would fault, and throws the matching error.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "the pixel arithmetic needs the x87 80-bit extended format for its intermediates");

static_assert(std::endian::native == std::endian::little, "the extended fields are read in the x87 byte order");

// The fields of an extended value as the x87 unit stores it: a 64-bit significand with an
// explicit integer bit (bit 63), a 15-bit exponent biased by 16383 and a sign. A normal value is
// (-1)^Negative x Significand x 2^(Exponent - 16383 - 63). Reading and writing the fields is
// exact and far cheaper than scaling with frexp and ldexp.
struct TExtendedBits {
    std::uint64_t Significand = 0;
    std::uint16_t Exponent = 0; // biased
    bool Negative = false;

    static constexpr int Bias = 16383;
};

inline TExtendedBits BitsOf(Extended Value)
{
    unsigned char Bytes[sizeof(Extended)];
    std::memcpy(Bytes, &Value, sizeof Value);
    TExtendedBits Bits;
    std::memcpy(&Bits.Significand, Bytes, 8);
    const std::uint16_t SignAndExponent = static_cast<std::uint16_t>(Bytes[8] | (Bytes[9] << 8));
    Bits.Exponent = SignAndExponent & 0x7FFFu;
    Bits.Negative = (SignAndExponent & 0x8000u) != 0;
    return Bits;
}

inline Extended ExtendedOf(const TExtendedBits& Bits)
{
    unsigned char Bytes[sizeof(Extended)] = {};
    std::memcpy(Bytes, &Bits.Significand, 8);
    const std::uint16_t SignAndExponent = static_cast<std::uint16_t>(Bits.Exponent | (Bits.Negative ? 0x8000u : 0u));
    Bytes[8] = static_cast<unsigned char>(SignAndExponent & 0xFFu);
    Bytes[9] = static_cast<unsigned char>(SignAndExponent >> 8);
    Extended Value;
    std::memcpy(&Value, Bytes, sizeof Value);
    return Value;
}

// Sets the unit to extended precision and rounding to nearest even, and clears its flags.
// Called once at start-up and again after a floating-point error has been reported.
void SetFloatEnvironment();

// True when the x87 control word is as SetFloatEnvironment leaves it.
bool FloatEnvironmentIsSet();

namespace fpu {

// The result of an operation that is not finite: EInvalidOp for a NaN and EOverflow for an
// infinity made from finite operands, else the result itself (a NaN or an infinity passed on).
Extended NotFinite(Extended Result, Extended A, Extended B);
// Division by zero: EInvalidOp for 0 / 0, EZeroDivide otherwise.
[[noreturn]] void DivisionByZero(Extended A);

// Inline, as the unit's own instructions are: only a result that is not finite leaves the line.
inline Extended Add(Extended A, Extended B)
{
    const Extended Result = A + B;
    return std::isfinite(Result) ? Result : NotFinite(Result, A, B);
}
inline Extended Sub(Extended A, Extended B)
{
    const Extended Result = A - B;
    return std::isfinite(Result) ? Result : NotFinite(Result, A, B);
}
inline Extended Mul(Extended A, Extended B)
{
    const Extended Result = A * B;
    return std::isfinite(Result) ? Result : NotFinite(Result, A, B);
}
inline Extended Div(Extended A, Extended B)
{
    if (B == 0 && !std::isnan(A)) DivisionByZero(A);
    const Extended Result = A / B;
    return std::isfinite(Result) ? Result : NotFinite(Result, A, B);
}

// Stores an extended value to a double, rounding to nearest even; EOverflow when the
// rounded value does not fit.
double StoreDouble(Extended Value);

// A value whose truncation lies outside the 32-bit range, or NaN: EInvalidOp.
[[noreturn]] void InvalidTruncation();

// Truncates toward zero to a 32-bit signed integer; EInvalidOp for NaN and for values
// whose truncation lies outside the 32-bit range.
inline std::int32_t Trunc(Extended Value)
{
    // The truncation fits when -2^31 - 1 < Value < 2^31; both bounds are exact in extended.
    constexpr Extended Upper = 2147483648.0L;
    constexpr Extended Lower = -2147483649.0L;
    if (!(Value > Lower && Value < Upper)) InvalidTruncation();
    // Within the bounds the magnitude is below 2^31 + 1, so its whole part is the significand's
    // top bits: read there, without switching the unit's rounding to truncation and back.
    const TExtendedBits Bits = BitsOf(Value);
    const int Power = Bits.Exponent - TExtendedBits::Bias; // 2^Power <= |Value| < 2^(Power + 1)
    if (Power < 0) return 0;
    const auto Whole = static_cast<std::int64_t>(Bits.Significand >> (63 - Power));
    return static_cast<std::int32_t>(Bits.Negative ? -Whole : Whole);
}

} // namespace fpu
