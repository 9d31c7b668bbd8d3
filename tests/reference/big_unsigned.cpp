// SPDX-License-Identifier: MIT
#include "reference/big_unsigned.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace reference {

namespace {

// Limb arithmetic in 64-bit halves, the same on every processor, with or without a 128-bit type.
struct TLimbPair {
    // The low and high half of a product or sum; from DivideLimbs, the quotient in Low and the
    // remainder in High.
    std::uint64_t Low;
    std::uint64_t High;
};

// A x B + C + D, which never exceeds two limbs.
TLimbPair MultiplyAdd(std::uint64_t A, std::uint64_t B, std::uint64_t C, std::uint64_t D)
{
    const std::uint64_t Mask = 0xFFFFFFFF;
    const std::uint64_t LowLow = (A & Mask) * (B & Mask);
    const std::uint64_t LowHigh = (A & Mask) * (B >> 32);
    const std::uint64_t HighLow = (A >> 32) * (B & Mask);
    const std::uint64_t HighHigh = (A >> 32) * (B >> 32);
    // Three terms below 2^32, so the sum cannot overflow. Its low half is bits 32 to 63 of the
    // product, and the rest carries into High.
    const std::uint64_t Middle = (LowLow >> 32) + (LowHigh & Mask) + (HighLow & Mask);
    TLimbPair Result{(Middle << 32) | (LowLow & Mask), HighHigh + (LowHigh >> 32) + (HighLow >> 32) + (Middle >> 32)};
    // An unsigned sum that wrapped is smaller than what was added: 2^64 - 1 plus 2 gives 1, and 1
    // < 2 marks the carry.
    for (const std::uint64_t Addend : {C, D}) {
        Result.Low += Addend;
        Result.High += Result.Low < Addend ? 1 : 0;
    }
    return Result;
}

// (High x 2^64 + Low) / Divisor and its remainder, High below Divisor: one bit at a time.
TLimbPair DivideLimbs(std::uint64_t High, std::uint64_t Low, std::uint64_t Divisor)
{
    std::uint64_t Quotient = 0;
    // Starting with High below Divisor keeps the quotient within 64 bits.
    std::uint64_t Remainder = High;
    for (int Bit = 63; Bit >= 0; --Bit) {
        // The remainder doubled may need a 65th bit: Overflow stands for it.
        const bool Overflow = (Remainder >> 63) != 0;
        Remainder = (Remainder << 1) | ((Low >> Bit) & 1);
        if (Overflow || Remainder >= Divisor) {
            // With Overflow set the true remainder is 2^64 more than the variable holds. The
            // subtraction wraps and still comes out right, as the true difference is below
            // Divisor.
            Remainder -= Divisor;
            Quotient |= std::uint64_t{1} << Bit;
        }
    }
    return {Quotient, Remainder};
}

} // namespace

TBigUnsigned::TBigUnsigned(std::uint64_t Value)
{
    FLimbs[0] = Value;
    // Zero has no limbs in use; the limb just stored is then ignored.
    FSize = Value != 0 ? 1 : 0;
}

TBigUnsigned::TBigUnsigned(const TBigUnsigned& Other) : FSize(Other.FSize)
{
    std::copy_n(Other.FLimbs.begin(), FSize, FLimbs.begin());
}

TBigUnsigned& TBigUnsigned::operator=(const TBigUnsigned& Other)
{
    FSize = Other.FSize;
    std::copy_n(Other.FLimbs.begin(), FSize, FLimbs.begin());
    return *this;
}

void TBigUnsigned::SetZeroLimbs(int Size)
{
    // Tested before anything changes, so a throw leaves the number as it was. 3072 bits make 48
    // limbs.
    if (Size > MaxLimbs) throw std::length_error("reference integer wider than " + std::to_string(MaxBits) + " bits");
    FSize = Size;
    // operator<< ORs into these limbs and operator* adds to them, so they must start at zero.
    std::fill_n(FLimbs.begin(), Size, 0);
}

void TBigUnsigned::Trim()
{
    // Restores the rule that the top limb is non-zero, on which BitLength and the comparison
    // depend. A zero result ends with FSize 0.
    while (FSize > 0 && FLimbs[FSize - 1] == 0)
        --FSize;
}

int TBigUnsigned::BitLength() const
{
    if (FSize == 0) return 0;
    // For 2^64 the limbs are 0 and 1: 1 x 64 + 1 = 65 bits.
    return (FSize - 1) * LimbBits + std::bit_width(FLimbs[FSize - 1]);
}

bool TBigUnsigned::Bit(int Index) const
{
    if (Index < 0) return false;
    return (Limb(Index / LimbBits) >> (Index % LimbBits)) & 1u;
}

bool TBigUnsigned::AnyBitBelow(int Index) const
{
    // Positions above the number hold zeros, so Index may lie beyond it.
    const int Bits = std::min(Index, FSize * LimbBits);
    if (Bits <= 0) return false;
    const int Whole = Bits / LimbBits;
    for (int I = 0; I < Whole; ++I)
        if (FLimbs[I] != 0) return true;
    const int Rest = Bits % LimbBits;
    // Index 70 in a two-limb number checks limb 0 whole, then the low 6 bits of limb 1. With Rest
    // 0, Whole may equal FSize, and the limb there must not be read.
    return Rest != 0 && (FLimbs[Whole] & ((std::uint64_t{1} << Rest) - 1)) != 0;
}

std::uint64_t TBigUnsigned::ToUInt64() const
{
    if (FSize > 1) throw std::logic_error("reference integer does not fit 64 bits");
    return Limb(0);
}

TBigUnsigned TBigUnsigned::operator<<(int Bits) const
{
    // Zero returns early, as it has no leading bit to size the result by. Bits must not be
    // negative.
    if (IsZero() || Bits == 0) return *this;
    const int Whole = Bits / LimbBits;
    const int Rest = Bits % LimbBits;
    TBigUnsigned Result;
    // The leading bit moves to position BitLength() + Bits - 1.
    Result.SetZeroLimbs((BitLength() + Bits + LimbBits - 1) / LimbBits);
    for (int I = 0; I < FSize; ++I) {
        Result.FLimbs[I + Whole] |= FLimbs[I] << Rest;
        // A shift by 64 is undefined, hence the test of Rest. The top limb may push out nothing
        // but zeros, for which the result has no limb: 1 << 65 takes two limbs, and a third is not
        // touched.
        if (Rest != 0 && I + Whole + 1 < Result.FSize) Result.FLimbs[I + Whole + 1] |= FLimbs[I] >> (LimbBits - Rest);
    }
    return Result;
}

TBigUnsigned TBigUnsigned::operator>>(int Bits) const
{
    const int Whole = Bits / LimbBits;
    const int Rest = Bits % LimbBits;
    TBigUnsigned Result;
    if (Whole >= FSize) return Result;
    Result.FSize = FSize - Whole;
    for (int I = 0; I < Result.FSize; ++I) {
        std::uint64_t Shifted = FLimbs[I + Whole] >> Rest;
        // Limb gives 0 above the top limb, so the last step needs no case of its own.
        if (Rest != 0) Shifted |= Limb(I + Whole + 1) << (LimbBits - Rest);
        Result.FLimbs[I] = Shifted;
    }
    Result.Trim();
    return Result;
}

TBigUnsigned operator+(const TBigUnsigned& A, const TBigUnsigned& B)
{
    TBigUnsigned Sum;
    const int Size = std::max(A.FSize, B.FSize);
    // One limb more for the carry.
    Sum.SetZeroLimbs(Size + 1);
    std::uint64_t Carry = 0;
    for (int I = 0; I < Size; ++I) {
        // A times 1 plus B plus Carry is an addition with carry; High comes out as 0 or 1.
        const TLimbPair Limb = MultiplyAdd(A.Limb(I), 1, B.Limb(I), Carry);
        Sum.FLimbs[I] = Limb.Low;
        Carry = Limb.High;
    }
    Sum.FLimbs[Size] = Carry;
    Sum.Trim();
    return Sum;
}

TBigUnsigned operator-(const TBigUnsigned& A, const TBigUnsigned& B)
{
    if (A < B) throw std::logic_error("reference subtraction below zero");
    TBigUnsigned Difference;
    Difference.FSize = A.FSize;
    std::uint64_t Borrow = 0;
    for (int I = 0; I < A.FSize; ++I) {
        const std::uint64_t Subtrahend = B.Limb(I);
        Difference.FLimbs[I] = A.FLimbs[I] - Subtrahend - Borrow;
        // Equal limbs borrow too when a borrow comes in: 5 - 5 - 1 wraps and takes one from the
        // next limb.
        Borrow = (A.FLimbs[I] < Subtrahend || (A.FLimbs[I] == Subtrahend && Borrow != 0)) ? 1 : 0;
    }
    Difference.Trim();
    return Difference;
}

TBigUnsigned operator*(const TBigUnsigned& A, const TBigUnsigned& B)
{
    TBigUnsigned Product;
    if (A.IsZero() || B.IsZero()) return Product;
    Product.SetZeroLimbs(A.FSize + B.FSize);
    for (int I = 0; I < A.FSize; ++I) {
        std::uint64_t Carry = 0;
        for (int J = 0; J < B.FSize; ++J) {
            const TLimbPair Limb = MultiplyAdd(A.FLimbs[I], B.FLimbs[J], Product.FLimbs[I + J], Carry);
            Product.FLimbs[I + J] = Limb.Low;
            Carry = Limb.High;
        }
        // Earlier rows ended one limb lower, so this limb is still zero and the carry can be
        // stored rather than added.
        Product.FLimbs[I + B.FSize] = Carry;
    }
    Product.Trim();
    return Product;
}

std::strong_ordering operator<=>(const TBigUnsigned& A, const TBigUnsigned& B)
{
    // More limbs mean a larger number only because the top limb is non-zero.
    if (A.FSize != B.FSize) return A.FSize <=> B.FSize;
    for (int I = A.FSize - 1; I >= 0; --I)
        if (A.FLimbs[I] != B.FLimbs[I]) return A.FLimbs[I] <=> B.FLimbs[I];
    return std::strong_ordering::equal;
}

bool operator==(const TBigUnsigned& A, const TBigUnsigned& B)
{
    // Goes through the limbs in use; a memberwise comparison would read the unset ones beyond
    // them.
    return (A <=> B) == std::strong_ordering::equal;
}

TBigUnsigned::TDivision TBigUnsigned::Divide(const TBigUnsigned& A, std::uint64_t B)
{
    if (B == 0) throw std::logic_error("reference division by zero");
    // Schoolbook division by one limb, most significant limb first.
    TDivision Result;
    std::uint64_t Remainder = 0;
    Result.Quotient.FSize = A.FSize;
    for (int I = A.FSize - 1; I >= 0; --I) {
        // The remainder stays below B, as DivideLimbs requires. For 2^64 / 3 the top limb 1 gives
        // 0 remainder 1, and the next gives 0x5555555555555555 remainder 1.
        const TLimbPair Division = DivideLimbs(Remainder, A.FLimbs[I], B);
        Result.Quotient.FLimbs[I] = Division.Low;
        Remainder = Division.High;
    }
    Result.Quotient.Trim();
    Result.Remainder = TBigUnsigned(Remainder);
    return Result;
}

} // namespace reference
