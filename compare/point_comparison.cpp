// SPDX-License-Identifier: MIT
#include "compare/point_comparison.h"

#include "compare/exact_mapping.h"

// Sets one user window up in the program's arithmetic and in doubles, then finds each coordinate's
// pixel in both and in exact arithmetic. The exact pixel comes straight from the stored bounds, so
// no rounded scale or offset enters it. CompareX and CompareY truncate the program's sum, pass
// that pixel to the CompareSettled methods for the other two, and add the sum last.
TWindowComparison::TWindowComparison(int Width, int Height, const TUserWindow& Window)
    : FWidth(Width), FHeight(Height), FWindow(Window),
      FMapping(Width, Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax),
      FDouble(DoubleUserWindow(Width, Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax))
{
}

TAxisComparison TWindowComparison::CompareX(double X) const
{
    const Extended Sum = FMapping.ExtendedScreenX(X);
    TAxisComparison Result = CompareSettledX(X, fpu::Trunc(Sum));
    Result.Sum = Sum;
    return Result;
}

TAxisComparison TWindowComparison::CompareY(double Y) const
{
    const Extended Sum = FMapping.ExtendedScreenY(Y);
    TAxisComparison Result = CompareSettledY(Y, fpu::Trunc(Sum));
    Result.Sum = Sum;
    return Result;
}

// Pixel is taken as given, not checked against FMapping; Sum stays absent unless the caller fills
// it in.
TAxisComparison TWindowComparison::CompareSettledX(double X, std::int32_t Pixel) const
{
    TAxisComparison Result;
    Result.Pixel = Pixel;
    Result.DoublePixel = CheckedDoubleScreenX(FDouble, X);
    Result.ExactPixel = ExactScreenX(FWidth, FWindow.XMin, FWindow.XMax, X);
    return Result;
}

TAxisComparison TWindowComparison::CompareSettledY(double Y, std::int32_t Pixel) const
{
    TAxisComparison Result;
    Result.Pixel = Pixel;
    Result.DoublePixel = CheckedDoubleScreenY(FDouble, Y);
    Result.ExactPixel = ExactScreenY(FHeight, FWindow.YMin, FWindow.YMax, Y);
    return Result;
}
