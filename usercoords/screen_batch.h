// SPDX-License-Identifier: MIT
#pragma once
// Many coordinates of one axis at once, on the pixels TUserMapping::ScreenX (or ScreenY) gives
// them, at the speed of plain doubles wherever that is certain.
//
// The program's pixel is the truncation of s = Offset + Scale x V with two roundings to 64-bit
// significands; the same sum in doubles, A (two roundings to 53 bits, or one with a fused
// multiply-add), lies within 2^-53 (|A| + |Scale x V|) of the exact sum, s within
// 2^-63 (|Offset| + |Scale x V|). Both together stay below 2^-50 (|A| + |Offset|): where A lies
// farther than that from the nearest whole number, no pixel edge lies between A and s, and A
// truncated is the program's pixel; where both roundings of A are exact, s is A, and so is the
// pixel, on an edge or not. Every other element (near a pixel edge, beyond the 32-bit
// range, a coordinate not finite, an offset and a product that cancel beyond the doubles'
// precision) is left open, for the program's own conversion to decide, errors and all.
//
// Needs doubles evaluated as doubles (FLT_EVAL_METHOD 0 or 1), rounded to nearest even without
// flush-to-zero: the library calls it under TFloatEnvironmentScope.

#include "usercoords/user_mapping.h"

#include <cstddef>
#include <cstdint>

namespace usercoords {

// The processor's units a batch is settled on: plain C++ anywhere; on x86-64 also SSE2 (every
// such processor has it), AVX2 with FMA, and AVX-512F, chosen at run time.
enum class TBatchUnits { Portable, Sse2, Avx2, Avx512 };

// Whether this processor (and this build) can run Units.
bool HasBatchUnits(TBatchUnits Units);
// The widest units this processor has, or the environment variable PIXLAND_BATCH_UNITS allows
// ("sse2" runs the batches on SSE2 alone): what the library's batches use.
TBatchUnits WidestBatchUnits();
// "portable", "sse2", "avx2", "avx512": for benchmarks and test names.
const char* BatchUnitsName(TBatchUnits Units);

class TScreenBatch {
public:
    // The columns of Mapping: Offset X + Scale X x V.
    static TScreenBatch Columns(const TUserMapping& Mapping);
    // The rows of Mapping: Offset Y - Scale Y x V, that is Offset Y + (-Scale Y) x V exactly.
    static TScreenBatch Rows(const TUserMapping& Mapping);

    // Pixels[I] for each Values[I] the doubles settle, with Unsettled[I] false; Pixels[I] 0 and
    // Unsettled[I] true for the others. Returns how many are unsettled.
    std::size_t Convert(std::size_t Count, const double* Values, std::int32_t* Pixels, bool* Unsettled) const;

    // Pixel for one value where the doubles settle it, by its own sum's bound or because that sum
    // is exact; false, Pixel unspecified, where the program's own conversion must decide.
    bool SettleOne(double Value, std::int32_t& Pixel) const;

    // The most values Settle takes at once.
    static constexpr std::size_t ChunkLength = 4096;

    // Pixels[I] for each Values[I] the doubles settle; the index I of each other one in Open, in
    // increasing order, its pixel left unspecified. Count is at most ChunkLength; Units must be
    // the processor's (HasBatchUnits). Returns how many are open.
    std::size_t Settle(std::size_t Count, const double* Values, std::int32_t* Pixels, std::uint32_t* Open,
                       TBatchUnits Units) const;

    // Every pixel of Count values: settled in doubles where that is certain, and for every other
    // index I by OnePoint(I), which stores Pixels[I] itself (the program's conversion of
    // Values[I], or what its error leaves there).
    template <class TOnePoint>
    void ConvertAll(std::size_t Count, const double* Values, std::int32_t* Pixels, TOnePoint&& OnePoint,
                    TBatchUnits Units) const
    {
        std::uint32_t Open[ChunkLength];
        for (std::size_t Start = 0; Start < Count; Start += ChunkLength) {
            const std::size_t Length = Count - Start < ChunkLength ? Count - Start : ChunkLength;
            const std::size_t Left = Settle(Length, Values + Start, Pixels + Start, Open, Units);
            for (std::size_t I = 0; I < Left; ++I)
                OnePoint(Start + Open[I]);
        }
    }

private:
    TScreenBatch(double Offset, double Scale);

    double FOffset;
    double FScale;
    // The bounds' parts that are the same for every element (usercoords/screen_batch_kernels.h).
    double FCoarseLimit;
    double FFineLimit;
    // False where the scale is 0 (every coordinate on the offset, perhaps an edge) or beyond 2^±300,
    // or doubles are evaluated wider: nothing settles.
    bool FUsable;
};

} // namespace usercoords
