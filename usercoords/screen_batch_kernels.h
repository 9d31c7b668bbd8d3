// SPDX-License-Identifier: MIT
#pragma once
// The loops that settle a batch (usercoords/screen_batch.h), one for each kind of unit: the
// portable one in screen_batch.cpp, the x86-64 ones in screen_batch_x86.cpp.
//
// Each computes A = Offset + Scale x V, T = A truncated and D = A - T (exact), and settles V where
// |(|D| - 0.5)| + 2^-50 |A| < Limit = 0.5 - 2^-50 |Offset|: A farther than 2^-50 (|A| + |Offset|)
// from both whole numbers around it, T in the 32-bit range. The rounding of |D| - 0.5 (only below
// |D| = 1/4, by at most 2^-55) is far inside the bound's slack. Each writes T as the pixel of every
// value and the index of every value it does not settle into Open. Every unit gives a settled
// value the same pixel; which values are left open may differ by a few (a fused multiply-add
// rounds once, and the portable loop leaves open the 32-bit range's last pixel below zero).

#include <cstddef>
#include <cstdint>

namespace usercoords {

struct TSettleTerms {
    double Offset;
    double Scale;
    double Limit;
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

} // namespace usercoords
