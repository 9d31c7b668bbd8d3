// SPDX-License-Identifier: MIT
#pragma once
// One mapping from a user window (y growing upwards) onto an image of Width x Height pixels (row
// growing downwards): the window's left edge lands on column 0, its right edge on column Width;
// its top edge on row 0, its bottom edge on row Height. A value: hold as many as you like.
//
// All arithmetic is extended precision; a value is rounded only where it is stored: the scales
// to doubles, the offsets to six-byte reals. The conversions truncate toward zero. The program's
// own mapping (usercoords/program_mapping.h) is one of these, kept in four variables.

#include "arithmetic/float_env.h"
#include "usercoords/real6.h"

#include <cstdint>

namespace usercoords {

class TUserMapping {
public:
    // All zero, as the program's mapping is before its first user window: every point converts
    // to column 0, row 0.
    TUserMapping() = default;

    // The window XMin ... XMax, YMin ... YMax on an image of Width x Height pixels. EZeroDivide
    // for equal bounds on an axis of non-zero size, EInvalidOp for equal bounds on an axis of
    // size 0, EOverflow for a scale beyond a double or an offset of 2^127 or more; the x scale is
    // computed first, then the y scale, the x offset and the y offset, and the first error wins.
    TUserMapping(int Width, int Height, double XMin, double XMax, double YMin, double YMax);

    // A mapping of stored scales and offsets, as a program keeps them.
    static TUserMapping FromStored(double StoredScaleX, double StoredScaleY, const Real6& StoredOffsetX,
                                   const Real6& StoredOffsetY)
    {
        TUserMapping Mapping;
        Mapping.FScaleX = StoredScaleX;
        Mapping.FScaleY = StoredScaleY;
        Mapping.FOffsetX = StoredOffsetX;
        Mapping.FOffsetY = StoredOffsetY;
        return Mapping;
    }

    // The steps of the constructor, one by one, for a program that stores each as it is made.
    // Size / (Max - Min), stored as a double: pixels per user unit.
    static double Scale(int Size, double Min, double Max);
    // -XMin x the x scale, stored as a six-byte real: the column of user x = 0.
    static Real6 LeftOffset(double XMin, double XScale);
    // YMax x the y scale, stored as a six-byte real: the row of user y = 0.
    static Real6 TopOffset(double YMax, double YScale);

    double ScaleX() const { return FScaleX; }
    double ScaleY() const { return FScaleY; }
    const Real6& OffsetX() const { return FOffsetX; }
    const Real6& OffsetY() const { return FOffsetY; }

    // The column of user x before truncation: OffsetX + ScaleX x X, in extended precision.
    Extended ExtendedScreenX(double X) const { return fpu::Add(FOffsetX.ToExtended(), fpu::Mul(FScaleX, X)); }
    // The row of user y before truncation: OffsetY - ScaleY x Y, in extended precision.
    Extended ExtendedScreenY(double Y) const { return fpu::Sub(FOffsetY.ToExtended(), fpu::Mul(FScaleY, Y)); }

    // The pixel column of user x: ExtendedScreenX truncated; EInvalidOp when it lies outside the
    // 32-bit range.
    std::int32_t ScreenX(double X) const { return fpu::Trunc(ExtendedScreenX(X)); }
    // The pixel row of user y: ExtendedScreenY truncated; EInvalidOp when it lies outside the
    // 32-bit range.
    std::int32_t ScreenY(double Y) const { return fpu::Trunc(ExtendedScreenY(Y)); }

private:
    double FScaleX = 0;
    double FScaleY = 0;
    Real6 FOffsetX;
    Real6 FOffsetY;
};

} // namespace usercoords
