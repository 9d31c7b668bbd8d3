// SPDX-License-Identifier: MIT
#pragma once
// The loops that settle a batch (usercoords/screen_batch.h), in two steps.
//
// First a pass over every value, without a branch, for a kind of unit: the portable one in
// screen_batch.cpp, the x86-64 ones in screen_batch_x86.cpp. It computes A = Offset + Scale x V,
// T = A truncated and D = A - T (exact), and settles V where |(|D| - 0.5)| < CoarseLimit =
// 0.5 - 2^-50 (2^31 + |Offset|): T in the 32-bit range, so |A| below 2^31 + 1, and A farther than
// 2^-50 (|A| + |Offset|) from both whole numbers around it. It writes T as the pixel of every value
// and the index of every value it leaves open into Open.
//
// Then, for each value left open, SettleFinely: the same with the bound 2^-50 (|A| + |Offset|) of
// the value's own sum, which settles most sums that lie within 2^-19 of a pixel edge where the
// offset is small; and a sum whose product and addition are both exact in doubles, which the
// extended arithmetic then gives exactly too, on a pixel edge or not (a grid of whole user
// coordinates on a whole scale lands on the edges).
//
// The rounding of |D| - 0.5 (only below |D| = 1/4, by at most 2^-55) is far inside the bound's
// slack. Every unit gives a settled value the same pixel; which values the first pass leaves open
// may differ by a few (a fused multiply-add rounds once, and the portable pass leaves open the
// 32-bit range's last pixel below zero).

#include <cstddef>
#include <cstdint>

namespace usercoords {

struct TSettleTerms {
    double Offset;
    double Scale;
    // 0.5 - 2^-50 (2^31 + |Offset|): the first pass's bound.
    double CoarseLimit;
    // 0.5 - 2^-50 |Offset|: the part of SettleFinely's bound that is the same for every value.
    double FineLimit;
};

// The bound's factor: 2^-50 (|A| + |Offset|).
constexpr double BoundFactor = 0x1p-50;

std::size_t SettlePortable(const TSettleTerms& Terms, std::size_t Count, const double* Values, std::int32_t* Pixels,
                           std::uint32_t* Open);

#if defined(__x86_64__)
std::size_t SettleSse2(const TSettleTerms& Terms, std::size_t Count, const double* Values, std::int32_t* Pixels,
                       std::uint32_t* Open);
std::size_t SettleAvx2(const TSettleTerms& Terms, std::size_t Count, const double* Values, std::int32_t* Pixels,
                       std::uint32_t* Open);
std::size_t SettleAvx512(const TSettleTerms& Terms, std::size_t Count, const double* Values, std::int32_t* Pixels,
                         std::uint32_t* Open);
#endif

// Pixel for Value where its own sum's bound settles it; false otherwise.
bool SettleFinely(const TSettleTerms& Terms, double Value, std::int32_t& Pixel);

} // namespace usercoords
