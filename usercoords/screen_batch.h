// SPDX-License-Identifier: MIT
#pragma once
// Many coordinates of one axis at once, on the pixels TUserMapping::ScreenX (or ScreenY) gives
// them, at the speed of plain doubles where that is certain.
//
// The program's pixel is the truncation of s = Offset + Scale x V with two roundings to 64-bit
// significands, so s lies within 2^-63 (|Offset| + |Scale x V|) of the exact sum E. The exact sum
// is found in doubles without rounding (the product split into two doubles by Dekker's method, the
// sum by Knuth's), and its distance from the nearest whole number with it: where that distance is
// safely larger than the bound, no pixel edge lies between s and E, and E's truncation is the
// program's pixel. Elsewhere (near a pixel edge, beyond the 32-bit range, a coordinate not finite
// or beyond 2^±300) the element is left unsettled, for the program's own conversion to decide.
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
    // The scale's two halves of 26 bits, for products without rounding.
    double FScaleHigh;
    double FScaleLow;
    // False where the scale is 0 or too large or small for the products' halves: nothing settles.
    bool FUsable;
};

} // namespace usercoords
