// SPDX-License-Identifier: MIT
#include "usercoords/mapping.h"

namespace usercoords {

// Holds one linear map per axis that SetUserWindow fills and every conversion reads, so calling it
// again moves all later results.
double ScaleX = 0;
double ScaleY = 0;
Real6 OffsetX;
Real6 OffsetY;

void SetUserWindow(const TControl& Image, double XMin, double XMax, double YMin, double YMax)
{
    ScaleX = fpu::StoreDouble(fpu::Div(Image.Width(), fpu::Sub(XMax, XMin)));
    ScaleY = fpu::StoreDouble(fpu::Div(Image.Height(), fpu::Sub(YMax, YMin)));
    // Uses the scale already rounded to a double; an overflow here leaves both new scales beside
    // the old offsets.
    OffsetX = Real6(fpu::Mul(-XMin, ScaleX));
    OffsetY = Real6(fpu::Mul(YMax, ScaleY));
}

Extended ExtendedScreenX(double X)
{
    return fpu::Add(OffsetX.ToExtended(), fpu::Mul(ScaleX, X));
}

Extended ExtendedScreenY(double Y)
{
    return fpu::Sub(OffsetY.ToExtended(), fpu::Mul(ScaleY, Y));
}

std::int32_t UserToScreenX(double X)
{
    return fpu::Trunc(ExtendedScreenX(X));
}

std::int32_t UserToScreenY(double Y)
{
    // Truncation toward zero puts -0.5 on row 0 too.
    return fpu::Trunc(ExtendedScreenY(Y));
}

} // namespace usercoords
