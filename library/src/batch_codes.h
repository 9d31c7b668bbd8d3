// SPDX-License-Identifier: MIT
#pragma once
// The result codes of a batch, set to PIXLAND_OK before its coordinates are converted: what
// pixland_screen_xs and pixland_screen_ys do, and the benchmark of their units.

#include "pixland/pixland.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace pixland_library {

// From this many coordinates on, a batch's codes outgrow the caches that could keep them for the
// caller (256 KiB of them).
inline constexpr std::size_t StreamedCodes = std::size_t{1} << 16;

// Sets Count codes to PIXLAND_OK. With Streamed, on x86-64, past the cache: the codes of a large
// batch are written once and never read here, and a store that goes through the cache first reads
// the line it writes, which costs as much again as writing it. The fence orders the streamed
// stores before every later one: a failing coordinate's code, and whatever the caller does next.
inline void ClearCodes(int* Codes, std::size_t Count, bool Streamed)
{
#if defined(__x86_64__)
    if (Streamed) {
        // The first codes up to a 16-byte boundary and the last few, one by one.
        for (; Count > 0 && reinterpret_cast<std::uintptr_t>(Codes) % 16 != 0; --Count)
            *Codes++ = PIXLAND_OK;
        const __m128i Ok = _mm_set1_epi32(PIXLAND_OK);
        for (; Count >= 4; Count -= 4, Codes += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(Codes), Ok);
        std::fill_n(Codes, Count, PIXLAND_OK);
        _mm_sfence();
        return;
    }
#else
    (void)Streamed;
#endif
    std::fill_n(Codes, Count, PIXLAND_OK);
}

} // namespace pixland_library
