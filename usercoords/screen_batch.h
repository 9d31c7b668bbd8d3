// SPDX-License-Identifier: MIT
#pragma once
// Many coordinates of one axis at once, on the pixels TUserMapping::ScreenX (or ScreenY) gives
// them, at the speed of plain doubles wherever that is certain.
//
// The program's pixel is the truncation of s = Offset + Scale x V with two roundings to 64-bit
// significands; the same sum in doubles, A, has two roundings to 53 bits. Both lie close to the
// exact sum: s within 2^-63 (|Offset| + |Scale x V|), A within 2^-53 (|A| + |Scale x V|). Where A
// lies farther than both bounds together from the nearest whole number, no pixel edge lies between
// A and s, and A truncated is the program's pixel. Every other element (near a pixel edge, near
// or beyond the 32-bit range, a coordinate not finite or beyond 2^±300, an offset and a product
// that nearly cancel) is left unsettled, for the program's own conversion to decide.
//
// Needs doubles evaluated as doubles (FLT_EVAL_METHOD 0), rounded to nearest even without
// flush-to-zero: the library calls it under TFloatEnvironmentScope.

#include "usercoords/user_mapping.h"

#include <cstddef>
#include <cstdint>

namespace usercoords {

class TScreenBatch {
public:
    // The columns of Mapping: Offset X + Scale X x V.
    static TScreenBatch Columns(const TUserMapping& Mapping);
    // The rows of Mapping: Offset Y - Scale Y x V, that is Offset Y + (-Scale Y) x V exactly.
    static TScreenBatch Rows(const TUserMapping& Mapping);

    // Pixels[I] for each Values[I] the doubles settle, with Unsettled[I] false; Pixels[I] 0 and
    // Unsettled[I] true for the others. Returns how many are unsettled.
    std::size_t Convert(std::size_t Count, const double* Values, std::int32_t* Pixels, bool* Unsettled) const;

private:
    TScreenBatch(double Offset, double Scale);

    double FOffset;
    double FScale;
    // False where the scale is 0 (every coordinate on the offset, perhaps an edge) or beyond 2^±300,
    // or doubles are evaluated wider: nothing settles.
    bool FUsable;
};

} // namespace usercoords
