// SPDX-License-Identifier: MIT
#pragma once
// The program's mapping from a user window onto the pixels of an image control: one
// TUserMapping (usercoords/user_mapping.h), kept in four variables that every caller shares.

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
