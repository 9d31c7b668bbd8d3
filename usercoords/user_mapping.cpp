// SPDX-License-Identifier: MIT
#include "usercoords/user_mapping.h"

namespace usercoords {

// Members initialise in declaration order, so the class must keep the scales ahead of the offsets
// computed from them.
TUserMapping::TUserMapping(int Width, int Height, double XMin, double XMax, double YMin, double YMax)
    : FScaleX(Scale(Width, XMin, XMax)), FScaleY(Scale(Height, YMin, YMax)), FOffsetX(LeftOffset(XMin, FScaleX)),
      FOffsetY(TopOffset(YMax, FScaleY))
{
}

double TUserMapping::Scale(int Size, double Min, double Max)
{
    return fpu::StoreDouble(fpu::Div(Size, fpu::Sub(Max, Min)));
}

Real6 TUserMapping::LeftOffset(double XMin, double XScale)
{
    return Real6(fpu::Mul(-XMin, XScale));
}

Real6 TUserMapping::TopOffset(double YMax, double YScale)
{
    // For y from -1 to 3 on 100 rows, scale 25 gives offset 75.
    return Real6(fpu::Mul(YMax, YScale));
}

} // namespace usercoords
