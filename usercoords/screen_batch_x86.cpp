// SPDX-License-Identifier: MIT
// The batch's first pass on x86-64's vector units: SSE2, which every x86-64 processor has, and
// AVX2 with FMA and AVX-512F, compiled for those units alone and called only where the processor
// has them (HasBatchUnits). Sixteen values at a time without a branch; only a group with an open
// value branches, to note its indices.
//
// Each loop fetches its values two kilobytes ahead: its body, longer than a plain loop's, leaves
// fewer loads in flight than the hardware's own prefetching needs to keep up.
//
// The conversion to 32 bits gives 0x80000000 for NaN and for sums beyond the range; converted
// back, that leaves D = A + 2^31, far from the settled band, so that the range needs no test of
// its own.
#if defined(__x86_64__)

#include "usercoords/screen_batch_kernels.h"

#include <immintrin.h>

namespace usercoords {

namespace {

// Notes the indices Base + bit of the bits set in Bits.
inline std::size_t NoteOpen(unsigned Bits, std::size_t Base, std::uint32_t* Open, std::size_t Left)
{
    while (Bits != 0) {
        Open[Left++] = static_cast<std::uint32_t>(Base + static_cast<unsigned>(__builtin_ctz(Bits)));
        Bits &= Bits - 1;
    }
    return Left;
}

// The portable pass for the last few values, its indices moved to where they belong.
std::size_t SettleTail(const TSettleTerms& Terms, std::size_t Done, std::size_t Count, const double* Values,
                       std::int32_t* Pixels, std::uint32_t* Open, std::size_t Left)
{
    const std::size_t Added = SettlePortable(Terms, Count - Done, Values + Done, Pixels + Done, Open + Left);
    for (std::size_t I = Left; I < Left + Added; ++I)
        Open[I] += static_cast<std::uint32_t>(Done);
    return Left + Added;
}

// All ones in each lane of A that settles, with its truncation Pixels.
inline __m128d SettledSse2(__m128d A, __m128i Pixels, __m128d Limit)
{
    const __m128d Magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d D = _mm_sub_pd(A, _mm_cvtepi32_pd(Pixels));
    const __m128d Edge = _mm_and_pd(_mm_sub_pd(_mm_and_pd(D, Magnitude), _mm_set1_pd(0.5)), Magnitude);
    return _mm_cmplt_pd(Edge, Limit);
}

__attribute__((target("avx2,fma"))) inline __m256d SettledAvx2(__m256d A, __m128i Pixels, __m256d Limit)
{
    const __m256d Magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m256d D = _mm256_sub_pd(A, _mm256_cvtepi32_pd(Pixels));
    const __m256d Edge = _mm256_and_pd(_mm256_sub_pd(_mm256_and_pd(D, Magnitude), _mm256_set1_pd(0.5)), Magnitude);
    return _mm256_cmp_pd(Edge, Limit, _CMP_LT_OQ);
}

// GCC 12's unmasked AVX-512 conversions start from an undefined vector that its warnings take
// for uninitialised; with every lane selected, the masked ones are the same instructions.
constexpr __mmask8 All = 0xFF;

__attribute__((target("avx512f"))) inline unsigned SettledAvx512(__m512d A, __m256i Pixels, __m512d Limit)
{
    const __m512d D = _mm512_sub_pd(A, _mm512_maskz_cvtepi32_pd(All, Pixels));
    const __m512d Edge = _mm512_abs_pd(_mm512_sub_pd(_mm512_abs_pd(D), _mm512_set1_pd(0.5)));
    return _mm512_cmp_pd_mask(Edge, Limit, _CMP_LT_OQ);
}

} // namespace

std::size_t SettleSse2(const TSettleTerms& Terms, std::size_t Count, const double* Values, std::int32_t* Pixels,
                       std::uint32_t* Open)
{
    const __m128d Offset = _mm_set1_pd(Terms.Offset);
    const __m128d Scale = _mm_set1_pd(Terms.Scale);
    const __m128d Limit = _mm_set1_pd(Terms.CoarseLimit);
    std::size_t Left = 0, I = 0;
    for (; I + 8 <= Count; I += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(Values + I + 256), _MM_HINT_T0);
        const __m128d A0 = _mm_add_pd(Offset, _mm_mul_pd(Scale, _mm_loadu_pd(Values + I)));
        const __m128d A1 = _mm_add_pd(Offset, _mm_mul_pd(Scale, _mm_loadu_pd(Values + I + 2)));
        const __m128d A2 = _mm_add_pd(Offset, _mm_mul_pd(Scale, _mm_loadu_pd(Values + I + 4)));
        const __m128d A3 = _mm_add_pd(Offset, _mm_mul_pd(Scale, _mm_loadu_pd(Values + I + 6)));
        const __m128i P0 = _mm_cvttpd_epi32(A0);
        const __m128i P1 = _mm_cvttpd_epi32(A1);
        const __m128i P2 = _mm_cvttpd_epi32(A2);
        const __m128i P3 = _mm_cvttpd_epi32(A3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + I), _mm_unpacklo_epi64(P0, P1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + I + 4), _mm_unpacklo_epi64(P2, P3));
        const __m128d S0 = SettledSse2(A0, P0, Limit);
        const __m128d S1 = SettledSse2(A1, P1, Limit);
        const __m128d S2 = SettledSse2(A2, P2, Limit);
        const __m128d S3 = SettledSse2(A3, P3, Limit);
        if (_mm_movemask_pd(_mm_and_pd(_mm_and_pd(S0, S1), _mm_and_pd(S2, S3))) == 3) continue;
        const int Bits =
            _mm_movemask_pd(S0) | _mm_movemask_pd(S1) << 2 | _mm_movemask_pd(S2) << 4 | _mm_movemask_pd(S3) << 6;
        Left = NoteOpen(~static_cast<unsigned>(Bits) & 0xFF, I, Open, Left);
    }
    return SettleTail(Terms, I, Count, Values, Pixels, Open, Left);
}

__attribute__((target("avx2,fma"))) std::size_t SettleAvx2(const TSettleTerms& Terms, std::size_t Count,
                                                           const double* Values, std::int32_t* Pixels,
                                                           std::uint32_t* Open)
{
    const __m256d Offset = _mm256_set1_pd(Terms.Offset);
    const __m256d Scale = _mm256_set1_pd(Terms.Scale);
    const __m256d Limit = _mm256_set1_pd(Terms.CoarseLimit);
    std::size_t Left = 0, I = 0;
    for (; I + 16 <= Count; I += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(Values + I + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(Values + I + 264), _MM_HINT_T0);
        const __m256d A0 = _mm256_fmadd_pd(Scale, _mm256_loadu_pd(Values + I), Offset);
        const __m256d A1 = _mm256_fmadd_pd(Scale, _mm256_loadu_pd(Values + I + 4), Offset);
        const __m256d A2 = _mm256_fmadd_pd(Scale, _mm256_loadu_pd(Values + I + 8), Offset);
        const __m256d A3 = _mm256_fmadd_pd(Scale, _mm256_loadu_pd(Values + I + 12), Offset);
        const __m128i P0 = _mm256_cvttpd_epi32(A0);
        const __m128i P1 = _mm256_cvttpd_epi32(A1);
        const __m128i P2 = _mm256_cvttpd_epi32(A2);
        const __m128i P3 = _mm256_cvttpd_epi32(A3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + I), P0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + I + 4), P1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + I + 8), P2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + I + 12), P3);
        const __m256d S0 = SettledAvx2(A0, P0, Limit);
        const __m256d S1 = SettledAvx2(A1, P1, Limit);
        const __m256d S2 = SettledAvx2(A2, P2, Limit);
        const __m256d S3 = SettledAvx2(A3, P3, Limit);
        if (_mm256_movemask_pd(_mm256_and_pd(_mm256_and_pd(S0, S1), _mm256_and_pd(S2, S3))) == 0xF) continue;
        const int Bits = _mm256_movemask_pd(S0) | _mm256_movemask_pd(S1) << 4 | _mm256_movemask_pd(S2) << 8 |
                         _mm256_movemask_pd(S3) << 12;
        Left = NoteOpen(~static_cast<unsigned>(Bits) & 0xFFFF, I, Open, Left);
    }
    return SettleTail(Terms, I, Count, Values, Pixels, Open, Left);
}

__attribute__((target("avx512f"))) std::size_t SettleAvx512(const TSettleTerms& Terms, std::size_t Count,
                                                            const double* Values, std::int32_t* Pixels,
                                                            std::uint32_t* Open)
{
    const __m512d Offset = _mm512_set1_pd(Terms.Offset);
    const __m512d Scale = _mm512_set1_pd(Terms.Scale);
    const __m512d Limit = _mm512_set1_pd(Terms.CoarseLimit);
    std::size_t Left = 0, I = 0;
    for (; I + 16 <= Count; I += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(Values + I + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(Values + I + 264), _MM_HINT_T0);
        const __m512d A0 = _mm512_fmadd_pd(Scale, _mm512_loadu_pd(Values + I), Offset);
        const __m512d A1 = _mm512_fmadd_pd(Scale, _mm512_loadu_pd(Values + I + 8), Offset);
        const __m256i P0 = _mm512_maskz_cvttpd_epi32(All, A0);
        const __m256i P1 = _mm512_maskz_cvttpd_epi32(All, A1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Pixels + I), P0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Pixels + I + 8), P1);
        const unsigned Settled = SettledAvx512(A0, P0, Limit) | SettledAvx512(A1, P1, Limit) << 8;
        if (Settled != 0xFFFF) Left = NoteOpen(~Settled & 0xFFFF, I, Open, Left);
    }
    return SettleTail(Terms, I, Count, Values, Pixels, Open, Left);
}

} // namespace usercoords

#endif
