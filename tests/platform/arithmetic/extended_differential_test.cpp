// SPDX-License-Identifier: MIT
// Both arithmetics held to the x87 unit itself: the same operands through the software arithmetic
// (GNU MPFR), the x87 arithmetic and the unit's own instructions, every result compared bit for bit
// and every error by its kind; the unit's error is the one its status flags show, the fault it
// would raise were that exception unmasked.
// Tens of millions of operands: random ones over the whole range, values close together (carries,
// cancellation, every alignment), short significands (exact results and ties), the edges of the
// range (overflow, underflow, denormals), and every special pattern (zeros, infinities, NaNs, the
// patterns the unit does not support), through each operation the program uses.

#include "arithmetic/soft_extended.h"
#include "arithmetic/x87_extended.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdio>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr std::uint64_t IntegerBit = TExtendedBits::IntegerBit;
constexpr int Bias = TExtendedBits::Bias;

enum class TError { None, ZeroDivide, InvalidOp, Overflow };

const char* ErrorName(TError Error)
{
    switch (Error) {
    case TError::None:
        return "no error";
    case TError::ZeroDivide:
        return "EZeroDivide";
    case TError::InvalidOp:
        return "EInvalidOp";
    case TError::Overflow:
        return "EOverflow";
    }
    return "?";
}

// What an operation gave: its error, or the bits of its result.
struct TOutcome {
    TError Error = TError::None;
    std::uint64_t Low = 0;
    std::uint16_t High = 0;
    friend bool operator==(const TOutcome&, const TOutcome&) = default;
};

TOutcome OutcomeOf(const TExtendedBits& Bits)
{
    return {TError::None, Bits.Significand, static_cast<std::uint16_t>(Bits.Exponent | (Bits.Negative ? 0x8000u : 0u))};
}
TOutcome OutcomeOf(double Value)
{
    return {TError::None, std::bit_cast<std::uint64_t>(Value), 0};
}
TOutcome OutcomeOf(std::int32_t Value)
{
    return {TError::None, static_cast<std::uint32_t>(Value), 0};
}

template <class F>
TOutcome Outcome(F&& Call)
{
    try {
        return Call();
    } catch (const EZeroDivide&) {
        return {TError::ZeroDivide};
    } catch (const EInvalidOp&) {
        return {TError::InvalidOp};
    } catch (const EOverflow&) {
        return {TError::Overflow};
    }
}

// The unit's own instructions, its exceptions masked, its flags cleared before and read after. An
// 80-bit load or store never signals, so the flags are the operation's alone.
namespace unit {

constexpr std::uint16_t InvalidFlag = 0x01, ZeroDivideFlag = 0x04, OverflowFlag = 0x08;

// The error the unmasked unit would fault with: invalid operation before division by zero, both
// found before the result; overflow found with it.
TOutcome WithFlags(std::uint16_t Status, const TOutcome& Result)
{
    if (Status & InvalidFlag) return {TError::InvalidOp};
    if (Status & ZeroDivideFlag) return {TError::ZeroDivide};
    if (Status & OverflowFlag) return {TError::Overflow};
    return Result;
}

enum class TOperation { Add, Sub, Mul, Div };

TOutcome Binary(TOperation Operation, const TExtendedBits& A, const TExtendedBits& B)
{
    const long double X = x87_extended::ExtendedOf(A), Y = x87_extended::ExtendedOf(B);
    long double Result = 0;
    std::uint16_t Status = 0;
    // Y below X on the stack: each instruction computes st(0) = st(0) op st(1), that is X op Y.
    switch (Operation) {
    case TOperation::Add:
        asm volatile("fnclex\n\tfldt %2\n\tfldt %3\n\tfadd %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)\n\tfnstsw %1"
                     : "=m"(Result), "=m"(Status)
                     : "m"(Y), "m"(X));
        break;
    case TOperation::Sub:
        asm volatile("fnclex\n\tfldt %2\n\tfldt %3\n\tfsub %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)\n\tfnstsw %1"
                     : "=m"(Result), "=m"(Status)
                     : "m"(Y), "m"(X));
        break;
    case TOperation::Mul:
        asm volatile("fnclex\n\tfldt %2\n\tfldt %3\n\tfmul %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)\n\tfnstsw %1"
                     : "=m"(Result), "=m"(Status)
                     : "m"(Y), "m"(X));
        break;
    case TOperation::Div:
        asm volatile("fnclex\n\tfldt %2\n\tfldt %3\n\tfdiv %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)\n\tfnstsw %1"
                     : "=m"(Result), "=m"(Status)
                     : "m"(Y), "m"(X));
        break;
    }
    return WithFlags(Status, OutcomeOf(x87_extended::BitsOf(Result)));
}

// FSTP to a 64-bit double.
TOutcome StoreDouble(const TExtendedBits& Value)
{
    const long double X = x87_extended::ExtendedOf(Value);
    double Stored = 0;
    std::uint16_t Status = 0;
    asm volatile("fnclex\n\tfldt %2\n\tfstpl %0\n\tfnstsw %1" : "=m"(Stored), "=m"(Status) : "m"(X));
    return WithFlags(Status, OutcomeOf(Stored));
}

// FLD of a 64-bit double.
TOutcome LoadDouble(double Value)
{
    long double Loaded = 0;
    std::uint16_t Status = 0;
    asm volatile("fnclex\n\tfldl %2\n\tfstpt %0\n\tfnstsw %1" : "=m"(Loaded), "=m"(Status) : "m"(Value));
    return WithFlags(Status, OutcomeOf(x87_extended::BitsOf(Loaded)));
}

} // namespace unit

std::string Show(const TOutcome& Outcome)
{
    if (Outcome.Error != TError::None) return ErrorName(Outcome.Error);
    char Text[40];
    std::snprintf(Text, sizeof Text, "%04x:%016llx", unsigned{Outcome.High},
                  static_cast<unsigned long long>(Outcome.Low));
    return Text;
}

std::string Show(const TExtendedBits& Bits)
{
    return Show(OutcomeOf(Bits));
}

// Keeps the first disagreements of a long run for the failure message, and counts them all.
class TMismatches {
public:
    // Describe() names the operands; it runs only for a disagreement.
    template <class D>
    void Check(const char* Operation, const D& Describe, const TOutcome& Unit, const TOutcome& X87,
               const TOutcome& Soft)
    {
        ++FCompared;
        ++FErrors[static_cast<int>(Unit.Error)];
        if (X87 == Unit && Soft == Unit) return;
        if (++FCount <= 10)
            FShown += std::string(Operation) + " " + Describe() + ": unit " + Show(Unit) + ", x87 " + Show(X87) +
                      ", software " + Show(Soft) + "\n";
    }
    long long Compared() const { return FCompared; }
    // How often the unit gave each error, or none.
    long long Errors(TError Error) const { return FErrors[static_cast<int>(Error)]; }
    int Count() const { return FCount; }
    const std::string& Shown() const { return FShown; }

private:
    long long FCompared = 0;
    std::array<long long, 4> FErrors{};
    int FCount = 0;
    std::string FShown;
};

// Operands of every kind the comparison needs, from a seeded generator.
class TOperands {
public:
    explicit TOperands(std::uint64_t Seed) : FRandom(Seed) {}

    std::uint64_t Bits() { return FRandom(); }
    int Between(int Low, int High)
    {
        return Low + static_cast<int>(FRandom() % static_cast<std::uint64_t>(High - Low + 1));
    }
    bool Sign() { return (FRandom() & 1) != 0; }

    // A significand of one of the shapes where rounding decides: arbitrary, short (only its top
    // bits set, so that results are exact or fall on ties), all ones or nearly (carries), or a
    // tie pattern below a random cut.
    std::uint64_t Significand()
    {
        switch (FRandom() % 6) {
        case 0:
        case 1:
            return IntegerBit | Bits();
        case 2:
        case 3: {
            // The top Length bits, the integer bit among them.
            const int Length = Between(1, 64);
            return IntegerBit | (Bits() & ~(~std::uint64_t{0} >> (Length - 1)));
        }
        case 4:
            return ~std::uint64_t{0} - (Bits() % 4);
        default: {
            // Bits above the cut random, the first below it set, the rest zero or nearly.
            const int Cut = Between(2, 62);
            const std::uint64_t Above = (IntegerBit | Bits()) & (~std::uint64_t{0} << Cut);
            const std::uint64_t Tie = std::uint64_t{1} << (Cut - 1);
            return (Above | Tie) ^ (Bits() % 3 == 0 ? 1 : 0);
        }
        }
    }

    TExtendedBits Normal(int Exponent) { return {Significand(), static_cast<std::uint16_t>(Exponent), Sign()}; }

    // Any biased exponent of a finite value, now and then at the ends of the range.
    int Exponent()
    {
        switch (FRandom() % 16) {
        case 0:
            return Between(1, 0x7FFE);
        case 1:
            return Between(1, 80);
        case 2:
            return Between(0x7FFE - 80, 0x7FFE);
        default:
            return Between(Bias - 100, Bias + 100);
        }
    }

    TExtendedBits Denormal()
    {
        // Pseudo-denormals (the integer bit set) now and then: the unit takes them as numbers.
        const std::uint64_t Shifted = Significand() >> Between(1, 63);
        return {FRandom() % 8 == 0 ? Shifted | IntegerBit : Shifted, 0, Sign()};
    }

    TExtendedBits Special()
    {
        const bool Negative = Sign();
        const std::uint16_t Top = TExtendedBits::Special;
        const std::uint64_t Payload = Bits() >> 2;
        const TExtendedBits Specials[] = {
            {0, 0, Negative},                                                // zero
            {IntegerBit, Top, Negative},                                     // infinity
            {IntegerBit | TExtendedBits::QuietBit | Payload, Top, Negative}, // quiet NaN
            {IntegerBit | (Payload | 1), Top, Negative},                     // signalling NaN
            {IntegerBit | TExtendedBits::QuietBit, Top, Negative},           // the indefinite
            {Payload, Top, Negative},                                        // pseudo-infinity or pseudo-NaN
            {Payload, static_cast<std::uint16_t>(Exponent()), Negative},     // unnormal
            {~std::uint64_t{0}, 0x7FFE, Negative},                           // largest
            {IntegerBit, 1, Negative},                                       // smallest normal
            {1, 0, Negative},                                                // smallest denormal
            {IntegerBit, Bias, Negative},                                    // one
        };
        // Zeros and infinities half the time: the invalid operations need them.
        return Specials[FRandom() % (Sign() ? 2 : std::size(Specials))];
    }

    TExtendedBits Any()
    {
        switch (FRandom() % 32) {
        case 0:
            return Special();
        case 1:
        case 2:
            return Denormal();
        default:
            return Normal(Exponent());
        }
    }

    // A partner for A: anything, or close to it (every alignment, cancellation, carries), or in
    // the range where its product or quotient with A overflows or underflows.
    TExtendedBits Partner(const TExtendedBits& A)
    {
        const int AExponent = A.Exponent == 0 ? 1 : A.Exponent;
        const unsigned Kind = FRandom() % 16;
        if (Kind < 5) return Any();
        if (Kind < 10) {
            const int Exponent = AExponent + Between(-70, 70);
            if (Exponent < 1) return Denormal();
            return Normal(Exponent > 0x7FFE ? 0x7FFE : Exponent);
        }
        if (Kind < 13) {
            // Nearly A, or nearly -A: cancellation leaves a few bits, or none.
            TExtendedBits B = A;
            B.Significand ^= Bits() >> Between(1, 63);
            if (A.Exponent != 0) B.Significand |= IntegerBit;
            B.Negative = Sign();
            return B;
        }
        if (Kind == 13) {
            // Products and quotients near the ends of the range: exponents summing (or differing)
            // to around the largest or the smallest one.
            const int Target = Sign() ? 0x7FFE + Between(-3, 3) : Between(-70, 3);
            const int Exponent = (Sign() ? Target - AExponent + Bias : AExponent - Target + Bias);
            return Normal(Exponent < 1 ? 1 : Exponent > 0x7FFE ? 0x7FFE : Exponent);
        }
        return Kind == 14 ? Special() : Denormal();
    }

private:
    std::mt19937_64 FRandom;
};

std::string Pair(const TExtendedBits& A, const TExtendedBits& B)
{
    return Show(A) + ", " + Show(B);
}

template <class X87Op, class SoftOp>
void CompareBinary(const char* Name, unit::TOperation Operation, X87Op X87, SoftOp Soft, const TExtendedBits& A,
                   const TExtendedBits& B, TMismatches& Mismatches)
{
    const TOutcome Unit = unit::Binary(Operation, A, B);
    const TOutcome Expected = Outcome(
        [&] { return OutcomeOf(x87_extended::BitsOf(X87(x87_extended::ExtendedOf(A), x87_extended::ExtendedOf(B)))); });
    const TOutcome Actual = Outcome([&] {
        return OutcomeOf(soft_extended::BitsOf(Soft(soft_extended::ExtendedOf(A), soft_extended::ExtendedOf(B))));
    });
    Mismatches.Check(Name, [&] { return Pair(A, B); }, Unit, Expected, Actual);
}

// Under the sanitizers, which check that the operations touch only their own memory, an eighth of
// the operands: every kind of operand still comes, and the ordinary build compares them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Share = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int Share = 8;
#else
constexpr int Share = 1;
#endif
#else
constexpr int Share = 1;
#endif

class ExtendedDifferential : public testing::Test {
protected:
    void SetUp() override
    {
        x87_extended::SetEnvironment();
        soft_extended::SetEnvironment();
    }
};

TEST_F(ExtendedDifferential, FourOperationsAgreeBitForBitAndErrorForError)
{
    constexpr int Pairs = 6'000'000 / Share;
    TOperands Operands(0xE87E4DEDull);
    TMismatches Mismatches;
    for (int I = 0; I < Pairs; ++I) {
        const TExtendedBits A = Operands.Any();
        const TExtendedBits B = Operands.Partner(A);
        // Each pair both ways round: the unit's choice between two NaNs, for one, must not
        // depend on the order.
        for (const auto& [First, Second] : {std::pair{A, B}, std::pair{B, A}}) {
            using enum unit::TOperation;
            CompareBinary("add", Add, x87_extended::Add, soft_extended::Add, First, Second, Mismatches);
            CompareBinary("sub", Sub, x87_extended::Sub, soft_extended::Sub, First, Second, Mismatches);
            CompareBinary("mul", Mul, x87_extended::Mul, soft_extended::Mul, First, Second, Mismatches);
            CompareBinary("div", Div, x87_extended::Div, soft_extended::Div, First, Second, Mismatches);
        }
    }
    std::printf("compared %lld operations on %d operand pairs\n", Mismatches.Compared(), Pairs);
    EXPECT_EQ(Mismatches.Count(), 0) << Mismatches.Shown();
    // Every error path was taken, and most operations succeeded.
    for (const TError Error : {TError::ZeroDivide, TError::InvalidOp, TError::Overflow})
        EXPECT_GT(Mismatches.Errors(Error), 1'000 / Share) << ErrorName(Error);
    EXPECT_GT(Mismatches.Errors(TError::None), Mismatches.Compared() * 3 / 4);
}

TEST_F(ExtendedDifferential, StoresToDoubleAndTruncationsAgree)
{
    constexpr int Values = 8'000'000 / Share;
    TOperands Operands(0x5701ED0Bull);
    TMismatches Mismatches;
    for (int I = 0; I < Values; ++I) {
        TExtendedBits Value;
        switch (I % 8) {
        case 0:
            Value = Operands.Any();
            break;
        case 1:
        case 2:
            // Around a double's range, its denormals and its overflow.
            Value = Operands.Normal(Bias + Operands.Between(-1100, 1030));
            break;
        default:
            // Around the 32-bit range and below 1.
            Value = Operands.Normal(Bias + Operands.Between(-2, 31));
            break;
        }
        const auto Operand = [&] { return Show(Value); };
        Mismatches.Check(
            "store", Operand, unit::StoreDouble(Value),
            Outcome([&] { return OutcomeOf(x87_extended::StoreDouble(x87_extended::ExtendedOf(Value))); }),
            Outcome([&] { return OutcomeOf(soft_extended::StoreDouble(soft_extended::ExtendedOf(Value))); }));
        // Truncation is the arithmetics' own reading of the fields: held to each other.
        const TOutcome X87Trunc =
            Outcome([&] { return OutcomeOf(x87_extended::Trunc(x87_extended::ExtendedOf(Value))); });
        Mismatches.Check("trunc", Operand, X87Trunc, X87Trunc,
                         Outcome([&] { return OutcomeOf(soft_extended::Trunc(soft_extended::ExtendedOf(Value))); }));
    }
    std::printf("compared %lld operations on %d values\n", Mismatches.Compared(), Values);
    EXPECT_EQ(Mismatches.Count(), 0) << Mismatches.Shown();
    EXPECT_GT(Mismatches.Errors(TError::InvalidOp), 10'000 / Share);
    EXPECT_GT(Mismatches.Errors(TError::Overflow), 10'000 / Share);
}

TEST_F(ExtendedDifferential, ConversionsFromIntAndDoubleAgree)
{
    constexpr int Values = 4'000'000 / Share;
    TOperands Operands(0xC0417E47ull);
    TMismatches Mismatches;
    const int Ints[] = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    for (const int Value : Ints)
        Mismatches.Check(
            "int", [&] { return std::to_string(Value); }, OutcomeOf(x87_extended::BitsOf(Value)),
            OutcomeOf(x87_extended::BitsOf(Value)), OutcomeOf(soft_extended::BitsOf(Value)));
    for (int I = 0; I < Values; ++I) {
        const auto Int = static_cast<int>(static_cast<std::uint32_t>(Operands.Bits()) >> Operands.Between(0, 31));
        Mismatches.Check(
            "int", [&] { return std::to_string(Int); }, OutcomeOf(x87_extended::BitsOf(Int)),
            OutcomeOf(x87_extended::BitsOf(Int)), OutcomeOf(soft_extended::BitsOf(Int)));
        // Every double: NaNs (signalling ones too), infinities, denormals and zeros among them.
        std::uint64_t Raw = Operands.Bits();
        if (I % 4 == 1) Raw &= 0x800FFFFFFFFFFFFF | (Operands.Sign() ? 0x7FF0000000000000 : 0);
        // Infinities and NaNs, half of them signalling.
        if (I % 8 == 3) Raw |= 0x7FF0000000000000;
        const double Value = std::bit_cast<double>(Raw);
        const auto Operand = [&] {
            std::ostringstream Text;
            Text << std::hex << Raw;
            return Text.str();
        };
        // As an operand, loaded as the unit loads it (a signalling NaN is an invalid operation);
        // as a plain conversion, made quiet in both.
        Mismatches.Check(
            "load", Operand, unit::LoadDouble(Value),
            Outcome([&] { return OutcomeOf(x87_extended::BitsOf(x87_extended::TOperand(Value).Value)); }),
            Outcome([&] { return OutcomeOf(soft_extended::BitsOf(soft_extended::TOperand(Value).Value)); }));
        Mismatches.Check("double", Operand, OutcomeOf(x87_extended::BitsOf(Value)),
                         OutcomeOf(x87_extended::BitsOf(Value)), OutcomeOf(soft_extended::BitsOf(Value)));
    }
    std::printf("compared %lld conversions\n", Mismatches.Compared());
    EXPECT_EQ(Mismatches.Count(), 0) << Mismatches.Shown();
    // The signalling NaNs among the doubles were loaded.
    EXPECT_GT(Mismatches.Errors(TError::InvalidOp), 1'000 / Share);
}

} // namespace
