// SPDX-License-Identifier: MIT
#include "compare/point_comparison.h"

#include "compare/exact_mapping.h"

TWindowComparison::TWindowComparison(int Width, int Height, const TUserWindow& Window)
    : FWidth(Width), FHeight(Height), FWindow(Window),
      FMapping(Width, Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax),
      FDouble(DoubleUserWindow(Width, Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax))
{
}

TAxisComparison TWindowComparison::CompareX(double X) const
{
    TAxisComparison Result;
    Result.Sum = FMapping.ExtendedScreenX(X);
    Result.Pixel = fpu::Trunc(Result.Sum);
    Result.DoublePixel = CheckedDoubleScreenX(FDouble, X);
    Result.ExactPixel = ExactScreenX(FWidth, FWindow.XMin, FWindow.XMax, X);
    return Result;
}

TAxisComparison TWindowComparison::CompareY(double Y) const
{
    TAxisComparison Result;
    Result.Sum = FMapping.ExtendedScreenY(Y);
    Result.Pixel = fpu::Trunc(Result.Sum);
    Result.DoublePixel = CheckedDoubleScreenY(FDouble, Y);
    Result.ExactPixel = ExactScreenY(FHeight, FWindow.YMin, FWindow.YMax, Y);
    return Result;
}
