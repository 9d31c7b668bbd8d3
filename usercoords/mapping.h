// SPDX-License-Identifier: MIT
#pragma once
// The linear map from a user window (y growing upwards) onto the pixels of an image control
// (row growing downwards): the window's left edge lands on column 0, its right edge on column
// Width; its top edge on row 0, its bottom edge on row Height.
//
// All arithmetic is extended precision; a value is rounded only where it is stored: the scales
// to doubles, the offsets to six-byte reals. The conversions truncate toward zero.

#include "components/control.h"
#include "usercoords/real6.h"

#include <cstdint>

namespace usercoords {

// The mapping state, shared by every caller, zero until SetUserWindow first runs.
extern double ScaleX; // pixels per user unit along x
extern double ScaleY; // pixels per user unit along y
extern Real6 OffsetX; // pixel column of user x = 0
extern Real6 OffsetY; // pixel row of user y = 0

// Takes the scales from Image's current Width and Height. EZeroDivide for equal bounds on an
// axis of non-zero size, EInvalidOp for equal bounds on an axis of size 0, EOverflow for an
// offset of 2^127 or more.
void SetUserWindow(const TControl& Image, double XMin, double XMax, double YMin, double YMax);

// The pixel column of user x: ExtendedScreenX truncated; EInvalidOp when it lies outside the
// 32-bit range.
std::int32_t UserToScreenX(double X);

// The pixel row of user y: ExtendedScreenY truncated; EInvalidOp when it lies outside the 32-bit
// range.
std::int32_t UserToScreenY(double Y);

// The column of user x before truncation: OffsetX + ScaleX x X, in extended precision.
Extended ExtendedScreenX(double X);

// The row of user y before truncation: OffsetY - ScaleY x Y, in extended precision.
Extended ExtendedScreenY(double Y);

} // namespace usercoords
