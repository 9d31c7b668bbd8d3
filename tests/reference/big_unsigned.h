// SPDX-License-Identifier: MIT
#pragma once
// A non-negative integer of up to 3072 bits: the exact significands, aligned sums, products and
// scaled dividends of the reference arithmetic. The widest value it meets is the exact sum of
// two extended values whose exponents lie some 2300 bits apart (a product of two tiny doubles
// added to a six-byte offset), so the capacity leaves room to spare; exceeding it is a fault of
// the caller and throws std::length_error.

#include <array>
#include <compare>
#include <cstdint>

namespace reference {

class TBigUnsigned {
public:
    static constexpr int MaxBits = 3072;

    TBigUnsigned() = default;
    explicit TBigUnsigned(std::uint64_t Value);
    // Copies only the limbs in use: most values are a limb or two wide.
    TBigUnsigned(const TBigUnsigned& Other);
    TBigUnsigned& operator=(const TBigUnsigned& Other);

    bool IsZero() const { return FSize == 0; }
    // The position of the highest set bit plus one; 0 for zero.
    int BitLength() const;
    bool Bit(int Index) const;
    // True when any bit below position Index is set.
    bool AnyBitBelow(int Index) const;
    // The value, which must be below 2^64.
    std::uint64_t ToUInt64() const;

    TBigUnsigned operator<<(int Bits) const;
    // Drops the low Bits bits (rounds toward zero).
    TBigUnsigned operator>>(int Bits) const;
    friend TBigUnsigned operator+(const TBigUnsigned& A, const TBigUnsigned& B);
    // A - B, for A >= B.
    friend TBigUnsigned operator-(const TBigUnsigned& A, const TBigUnsigned& B);
    friend TBigUnsigned operator*(const TBigUnsigned& A, const TBigUnsigned& B);
    friend std::strong_ordering operator<=>(const TBigUnsigned& A, const TBigUnsigned& B);
    friend bool operator==(const TBigUnsigned& A, const TBigUnsigned& B);

    struct TDivision;
    // Quotient and remainder of A / B, for B > 0. The reference divides only by significands of
    // extended values, so one limb is all a divisor needs.
    static TDivision Divide(const TBigUnsigned& A, std::uint64_t B);

private:
    static constexpr int LimbBits = 64;
    static constexpr int MaxLimbs = MaxBits / LimbBits;

    // Size limbs in use, all zero.
    void SetZeroLimbs(int Size);
    void Trim();
    // Limb I, zero beyond the ones in use.
    std::uint64_t Limb(int I) const { return I < FSize ? FLimbs[I] : 0; }

    // Least significant limb first; FSize of them in use, the top one non-zero. The limbs beyond
    // are never read.
    int FSize = 0;
    std::array<std::uint64_t, MaxLimbs> FLimbs;
};

struct TBigUnsigned::TDivision {
    TBigUnsigned Quotient;
    TBigUnsigned Remainder;
};

} // namespace reference
