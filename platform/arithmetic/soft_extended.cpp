// SPDX-License-Identifier: MIT
#include "arithmetic/soft_extended.h"

#include "system/exceptions.h"

#include <mpfr.h>

#include <array>
#include <cfenv>
#include <cstdint>

namespace soft_extended {

namespace {

// A 64-bit significand is one limb where limbs have 64 bits, two where they have 32 (i386, armhf).
static_assert(GMP_NAIL_BITS == 0 && (GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32),
              "an extended significand is read as whole limbs of MPFR");
constexpr int SignificandLimbs = 64 / GMP_NUMB_BITS;
using TLimbs = std::array<mp_limb_t, SignificandLimbs>;

// MPFR keeps the least significant limb first and a significand in the top bits of the last.
TLimbs LimbsOf(std::uint64_t Significand)
{
    TLimbs Limbs{};
    for (int I = 0; I < SignificandLimbs; ++I)
        Limbs[I] = static_cast<mp_limb_t>(Significand >> (I * GMP_NUMB_BITS));
    return Limbs;
}

// The top 64 bits of an MPFR number's significand, of precision 64 or less.
std::uint64_t SignificandOf(mpfr_srcptr Value)
{
    const auto* Limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(Value));
    std::uint64_t Significand = 0;
    for (int I = 0; I < SignificandLimbs; ++I)
        Significand |= static_cast<std::uint64_t>(Limbs[I]) << (I * GMP_NUMB_BITS);
    return Significand;
}

// MPFR writes a number as 0.m x 2^e with 1/2 <= 0.m < 1. The extended format's smallest denormal
// 2^-16445 is 0.1 x 2^-16444 and its values lie below 2^16384; a double's smallest denormal is
// 2^-1074 and its values lie below 2^1024. With emin at the smallest denormal, mpfr_subnormalize
// gives a number of exponent e the e - emin + 1 bits a denormal of the format keeps.
constexpr mpfr_prec_t ExtendedPrecision = 64;
constexpr mpfr_exp_t ExtendedEmin = -16444;
constexpr mpfr_exp_t ExtendedEmax = 16384;
constexpr mpfr_prec_t DoublePrecision = 53;
constexpr mpfr_exp_t DoubleEmin = -1073;
constexpr mpfr_exp_t DoubleEmax = 1024;

bool IsInfinity(const TExtendedBits& Bits)
{
    return Bits.Exponent == TExtendedBits::Special && Bits.Significand == TExtendedBits::IntegerBit;
}

// Patterns the unit refuses as operands: a non-zero exponent without the integer bit.
bool IsUnsupported(const TExtendedBits& Bits)
{
    return Bits.Exponent != 0 && (Bits.Significand & TExtendedBits::IntegerBit) == 0;
}

bool IsNaN(const TExtendedBits& Bits)
{
    return Bits.Exponent == TExtendedBits::Special && !IsInfinity(Bits) && !IsUnsupported(Bits);
}

// What the unit's own comparison takes for a NaN: every unordered pattern.
bool IsUnordered(const TExtendedBits& Bits)
{
    return IsNaN(Bits) || IsUnsupported(Bits);
}

bool IsZero(const TExtendedBits& Bits)
{
    return Bits.Exponent == 0 && Bits.Significand == 0;
}

bool IsFinite(const TExtendedBits& Bits)
{
    return Bits.Exponent != TExtendedBits::Special && !IsUnsupported(Bits);
}

// The NaN the unit gives when an operand is a quiet NaN and neither signals: that NaN, or of two
// the one with the larger significand (the positive one of two equal).
TExtendedBits NaNResult(const TExtendedBits& A, const TExtendedBits& B)
{
    if (!IsNaN(B)) return A;
    if (!IsNaN(A)) return B;
    if (A.Significand != B.Significand) return A.Significand > B.Significand ? A : B;
    return A.Negative ? B : A;
}

// The working numbers of one thread, made once: no operation allocates.
class TContext {
public:
    TContext()
    {
        mpfr_init2(FResult, ExtendedPrecision);
        mpfr_init2(FDouble, DoublePrecision);
        SetExtendedRange();
    }
    ~TContext()
    {
        mpfr_clear(FDouble);
        mpfr_clear(FResult);
    }
    TContext(const TContext&) = delete;
    TContext& operator=(const TContext&) = delete;

    static void SetExtendedRange()
    {
        mpfr_set_emin(ExtendedEmin);
        mpfr_set_emax(ExtendedEmax);
    }

    mpfr_ptr Result() { return FResult; }
    mpfr_ptr Double() { return FDouble; }

private:
    mpfr_t FResult;
    mpfr_t FDouble;
};

TContext& Context()
{
    thread_local TContext Instance;
    return Instance;
}

// An ordered extended value as an MPFR number that reads its significand where it lies (MPFR's
// custom interface): nothing is allocated or copied but the significand's limbs.
class TMpfrOperand {
public:
    explicit TMpfrOperand(const TExtendedBits& Bits)
    {
        const int Sign = Bits.Negative ? -1 : 1;
        if (IsInfinity(Bits)) {
            mpfr_custom_init_set(FValue, Sign * MPFR_INF_KIND, 0, ExtendedPrecision, FLimbs.data());
        } else if (IsZero(Bits)) {
            mpfr_custom_init_set(FValue, Sign * MPFR_ZERO_KIND, 0, ExtendedPrecision, FLimbs.data());
        } else {
            // Denormals and pseudo-denormals have the exponent of the smallest normals.
            const int Biased = Bits.Exponent == 0 ? 1 : Bits.Exponent;
            const int Shift = std::countl_zero(Bits.Significand);
            FLimbs = LimbsOf(Bits.Significand << Shift);
            // Significand x 2^(Biased - Bias - 63) = 0.Limb x 2^(Biased - Bias + 1 - Shift).
            const mpfr_exp_t Exponent = Biased - TExtendedBits::Bias + 1 - Shift;
            mpfr_custom_init_set(FValue, Sign * MPFR_REGULAR_KIND, Exponent, ExtendedPrecision, FLimbs.data());
        }
    }
    TMpfrOperand(const TMpfrOperand&) = delete;
    TMpfrOperand& operator=(const TMpfrOperand&) = delete;

    mpfr_srcptr Get() const { return FValue; }

private:
    TLimbs FLimbs{};
    mpfr_t FValue;
};

// The fields of an MPFR number of the extended format's precision and range, subnormalized.
TExtendedBits BitsOf(mpfr_srcptr Value)
{
    TExtendedBits Bits;
    Bits.Negative = mpfr_signbit(Value) != 0;
    if (mpfr_inf_p(Value)) {
        Bits.Exponent = TExtendedBits::Special;
        Bits.Significand = TExtendedBits::IntegerBit;
        return Bits;
    }
    if (mpfr_zero_p(Value)) return Bits;
    const std::uint64_t Limb = SignificandOf(Value);
    const mpfr_exp_t Biased = mpfr_get_exp(Value) - 1 + TExtendedBits::Bias;
    if (Biased >= 1) {
        Bits.Exponent = static_cast<std::uint16_t>(Biased);
        Bits.Significand = Limb;
    } else {
        // A denormal: subnormalizing left zeros in the bits shifted out.
        Bits.Significand = Limb >> (1 - Biased);
    }
    return Bits;
}

using TOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

TExtended Rounded(TOperation Operation, const TExtendedBits& A, const TExtendedBits& B)
{
    if (IsUnordered(A) || IsUnordered(B)) {
        if (A.SignalsInvalid() || B.SignalsInvalid()) throw EInvalidOp();
        return TExtended(NaNResult(A, B));
    }
    TContext& Working = Context();
    const TMpfrOperand X(A), Y(B);
    mpfr_ptr Result = Working.Result();
    const int Ternary = Operation(Result, X.Get(), Y.Get(), MPFR_RNDN);
    mpfr_subnormalize(Result, Ternary, MPFR_RNDN);
    if (mpfr_nan_p(Result)) throw EInvalidOp();
    if (mpfr_inf_p(Result) && IsFinite(A) && IsFinite(B)) throw EOverflow();
    return TExtended(BitsOf(Result));
}

} // namespace

void SetEnvironment()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    Context();
    TContext::SetExtendedRange();
}

static_assert(sizeof(mpfr_exp_t) == sizeof(long) && sizeof(mpfr_flags_t) <= sizeof(unsigned),
              "MPFR's exponent range and flags are kept in a long and an unsigned");

TSavedEnvironment EnterEnvironment()
{
    TSavedEnvironment Saved;
    std::fegetenv(&Saved.Environment);
    std::fesetenv(FE_DFL_ENV);
    Saved.Emin = mpfr_get_emin();
    Saved.Emax = mpfr_get_emax();
    Saved.Flags = mpfr_flags_save();
    Context();
    TContext::SetExtendedRange();
    return Saved;
}

void LeaveEnvironment(const TSavedEnvironment& Saved)
{
    // The range may be set in either order: MPFR checks each bound against its own limits only.
    mpfr_set_emin(Saved.Emin);
    mpfr_set_emax(Saved.Emax);
    mpfr_flags_restore(static_cast<mpfr_flags_t>(Saved.Flags), MPFR_FLAGS_ALL);
    std::fesetenv(&Saved.Environment);
}

bool EnvironmentIsSet()
{
    return std::fegetround() == FE_TONEAREST && mpfr_get_emin() == ExtendedEmin && mpfr_get_emax() == ExtendedEmax;
}

void InvalidLoad()
{
    throw EInvalidOp();
}

TExtended Add(TOperand A, TOperand B)
{
    return Rounded(mpfr_add, A.Value.Bits, B.Value.Bits);
}

TExtended Sub(TOperand A, TOperand B)
{
    return Rounded(mpfr_sub, A.Value.Bits, B.Value.Bits);
}

TExtended Mul(TOperand A, TOperand B)
{
    return Rounded(mpfr_mul, A.Value.Bits, B.Value.Bits);
}

TExtended Div(TOperand A, TOperand B)
{
    // The unit signals division by zero only for a finite dividend; an infinity over zero is that
    // infinity (MPFR gives it the sign of the quotient), an unordered one is Rounded's.
    const TExtendedBits& Dividend = A.Value.Bits;
    if (IsZero(B.Value.Bits) && IsFinite(Dividend)) {
        if (IsZero(Dividend)) throw EInvalidOp();
        throw EZeroDivide();
    }
    return Rounded(mpfr_div, Dividend, B.Value.Bits);
}

double StoreDouble(TExtended Value)
{
    constexpr int FractionBits = 52;
    constexpr std::uint64_t FractionMask = (std::uint64_t{1} << FractionBits) - 1;
    const TExtendedBits& Bits = Value.Bits;
    const std::uint64_t Sign = Bits.Negative ? std::uint64_t{1} << 63 : 0;
    if (IsUnordered(Bits)) {
        if (Bits.SignalsInvalid()) throw EInvalidOp();
        // The unit stores a quiet NaN's top fraction bits.
        return std::bit_cast<double>(Sign | (std::uint64_t{0x7FF} << FractionBits) |
                                     ((Bits.Significand >> 11) & FractionMask));
    }
    if (IsInfinity(Bits)) return std::bit_cast<double>(Sign | (std::uint64_t{0x7FF} << FractionBits));

    // Rounded to 53 bits in the extended range, then brought into the double's range: an overflow
    // becomes an infinity, a denormal keeps the bits its exponent leaves, each step told the
    // direction of the one before so that nothing rounds twice.
    TContext& Working = Context();
    const TMpfrOperand Operand(Bits);
    mpfr_ptr Stored = Working.Double();
    int Ternary = mpfr_set(Stored, Operand.Get(), MPFR_RNDN);
    mpfr_set_emin(DoubleEmin);
    mpfr_set_emax(DoubleEmax);
    Ternary = mpfr_check_range(Stored, Ternary, MPFR_RNDN);
    mpfr_subnormalize(Stored, Ternary, MPFR_RNDN);
    TContext::SetExtendedRange();

    if (mpfr_inf_p(Stored)) throw EOverflow();
    if (mpfr_zero_p(Stored)) return std::bit_cast<double>(Sign);
    const std::uint64_t Limb = SignificandOf(Stored);
    const mpfr_exp_t Biased = mpfr_get_exp(Stored) - 1 + 1023;
    if (Biased >= 1)
        return std::bit_cast<double>(Sign | (static_cast<std::uint64_t>(Biased) << FractionBits) |
                                     ((Limb >> 11) & FractionMask));
    // A denormal, Fraction x 2^-1074, where 0.Limb x 2^e = Limb x 2^(e - 64).
    return std::bit_cast<double>(Sign | (Limb >> (12 - Biased)));
}

void InvalidTruncation()
{
    throw EInvalidOp();
}

} // namespace soft_extended
