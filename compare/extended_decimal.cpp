// SPDX-License-Identifier: MIT
#include "compare/extended_decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// A natural number in base 10^9, least significant limb first.
using TLimbs = std::vector<std::uint32_t>;
constexpr std::uint32_t LimbBase = 1000000000;

// Works in place from the lowest limb. The carry stays below Factor, so product plus carry fits 64
// bits.
void MultiplySmall(TLimbs& Number, std::uint32_t Factor)
{
    std::uint64_t Carry = 0;
    for (std::uint32_t& Limb : Number) {
        const std::uint64_t Product = std::uint64_t{Limb} * Factor + Carry;
        Limb = static_cast<std::uint32_t>(Product % LimbBase);
        Carry = Product / LimbBase;
    }
    // The carry can need two limbs, as 5^13 exceeds LimbBase: 999999999 x 1220703125 leaves
    // 1220703123, pushed as 220703123, then 1.
    while (Carry != 0) {
        Number.push_back(static_cast<std::uint32_t>(Carry % LimbBase));
        Carry /= LimbBase;
    }
}

// Exponent at most 13: 5^14 no longer fits 32 bits.
std::uint32_t Pow5(int Exponent)
{
    std::uint32_t Result = 1;
    while (Exponent-- > 0)
        Result *= 5;
    return Result;
}

// Number must not be empty. The top limb goes unpadded, the lower ones keep their leading zeros:
// limbs 5 and 12, lowest first, give "12000000005".
std::string DecimalDigits(const TLimbs& Number)
{
    std::string Text = std::to_string(Number.back());
    for (auto Limb = Number.rbegin() + 1; Limb != Number.rend(); ++Limb) {
        char Part[10];
        std::snprintf(Part, sizeof Part, "%09u", static_cast<unsigned>(*Limb));
        Text += Part;
    }
    return Text;
}

} // namespace

TExtendedDecimal TExtendedDecimal::Of(const TExtendedBits& Bits)
{
    TExtendedDecimal Result;
    Result.Negative = Bits.Negative;
    if (Bits.Significand == 0) return Result;
    // |Value| = Significand x 2^Power; a denormal's exponent field 0 counts as 1.
    const int Power = std::max<int>(Bits.Exponent, 1) - TExtendedBits::Bias - 63;
    TLimbs Number{static_cast<std::uint32_t>(Bits.Significand % LimbBase),
                  static_cast<std::uint32_t>(Bits.Significand / LimbBase % LimbBase),
                  static_cast<std::uint32_t>(Bits.Significand / LimbBase / LimbBase)};
    // A zero top limb would put a leading zero in the text and make Exponent too large. The
    // significand is not 0 here, so a limb remains.
    while (Number.back() == 0)
        Number.pop_back();
    // 2^-k = 5^k / 10^k: the digits of Significand x 5^k, the decimal point k places from the right.
    // In steps of 5^13 and 2^29, powers that fit the 32-bit factor, so that fewer passes go over the limbs.
    for (int Left = -Power; Left > 0; Left -= 13)
        MultiplySmall(Number, Left >= 13 ? 1220703125 : Pow5(Left));
    for (int Left = Power; Left > 0; Left -= 29)
        MultiplySmall(Number, std::uint32_t{1} << std::min(Left, 29));
    std::string Digits = DecimalDigits(Number);
    const int PointFromRight = std::max(-Power, 0);
    // Counted before the trailing zeros go, which would shift it. For 2^-4 the digits are 625, the
    // point 4 places from the right: 3 - 4 - 1 = -2, so 6.25 x 10^-2.
    Result.Exponent = static_cast<int>(Digits.size()) - PointFromRight - 1;
    Digits.erase(Digits.find_last_not_of('0') + 1);
    Result.Digits = std::move(Digits);
    return Result;
}

TExtendedDecimal TExtendedDecimal::Rounded(int Count) const
{
    TExtendedDecimal Result = *this;
    if (static_cast<int>(Digits.size()) <= Count) return Result;
    const char Next = Digits[Count];
    const bool MoreAfterNext = Digits.find_first_not_of('0', Count + 1) != std::string::npos;
    const bool Odd = Count > 0 && (Digits[Count - 1] - '0') % 2 == 1;
    // A 5 with nothing after it is a tie and goes to the even digit: to two digits, "125" gives
    // "12", "135" gives "14", but "1251" gives "13".
    const bool Up = Next > '5' || (Next == '5' && (MoreAfterNext || Odd));
    Result.Digits.resize(Count);
    if (Up) {
        int I = Count - 1;
        while (I >= 0 && Result.Digits[I] == '9')
            Result.Digits[I--] = '0';
        if (I >= 0) {
            ++Result.Digits[I];
        } else {
            // Every kept digit was 9: "9996" to three digits becomes "000", then "100" with
            // Exponent one higher, and finally "1".
            Result.Digits.insert(Result.Digits.begin(), '1');
            Result.Digits.pop_back();
            ++Result.Exponent;
        }
    }
    Result.Digits.erase(Result.Digits.find_last_not_of('0') + 1);
    return Result;
}

std::string TExtendedDecimal::WholePart() const
{
    if (Digits.empty() || Exponent < 0) return "0";
    std::string Whole = Digits.substr(0, Exponent + 1);
    // Stripped zeros come back: "5" with Exponent 2 is "500".
    Whole.resize(Exponent + 1, '0');
    return Whole;
}

// Precision only picks the notation; all of Digits is written, so call Rounded first. Its carry
// can change the choice: 999999.5 to six digits is "1e+06".
std::string TExtendedDecimal::GText(int Precision) const
{
    // Built by appending: GCC 12 at -O3 warns falsely about the copies of chained + (bug 105329).
    std::string Text = Negative ? "-" : "";
    if (Digits.empty()) return Text.append("0");
    const int Count = static_cast<int>(Digits.size());
    if (Exponent < -4 || Exponent >= Precision) {
        Text.append(Digits, 0, 1);
        if (Count > 1) Text.append(".").append(Digits, 1);
        char Power[16];
        std::snprintf(Power, sizeof Power, "e%c%02d", Exponent < 0 ? '-' : '+', Exponent < 0 ? -Exponent : Exponent);
        return Text.append(Power);
    }
    // "625" with Exponent -2 takes one zero after the point: "0.0625".
    if (Exponent < 0) return Text.append("0.").append(-Exponent - 1, '0').append(Digits);
    if (Count <= Exponent + 1) return Text.append(Digits).append(Exponent + 1 - Count, '0');
    return Text.append(Digits, 0, Exponent + 1).append(".").append(Digits, Exponent + 1);
}
