// SPDX-License-Identifier: MIT
#include "tools/explain/size_comparison.h"

#include "components/control.h"
#include "figure/triangle_figure.h"
#include "compare/double_mapping.h"
#include "compare/exact_mapping.h"
#include "usercoords/mapping.h"

namespace {

// Exact arithmetic takes the figure's coordinates as whole numbers.
constexpr bool IsWhole(double Value)
{
    return Value == static_cast<double>(static_cast<std::int64_t>(Value)) && Value < 2147483648.0 &&
           Value > -2147483648.0;
}
static_assert(IsWhole(figure::WindowXMin) && IsWhole(figure::WindowXMax) && IsWhole(figure::WindowYMin) &&
                  IsWhole(figure::WindowYMax) && IsWhole(figure::XAxisFrom) && IsWhole(figure::XAxisTo) &&
                  IsWhole(figure::YAxisFrom) && IsWhole(figure::YAxisTo) && IsWhole(figure::XAxisAtY) &&
                  IsWhole(figure::YAxisAtX) && IsWhole(figure::VertexA.X) && IsWhole(figure::VertexA.Y) &&
                  IsWhole(figure::VertexB.X) && IsWhole(figure::VertexB.Y) && IsWhole(figure::VertexC.X) &&
                  IsWhole(figure::VertexC.Y),
              "exact arithmetic here needs the figure's coordinates as whole numbers below 2^31");

std::int64_t Whole(double Value)
{
    return static_cast<std::int64_t>(Value);
}

std::uint8_t Discrepancy(const TSizeComparison& Size, TFigureConversion::TAxis Axis)
{
    std::uint8_t Bits = dsAgrees;
    for (const TConversionResult& Converted : Size.Conversions) {
        if (Converted.Conversion.Axis != Axis) continue;
        if (Converted.DiffersFromDouble()) Bits |= dsDiffersFromDouble;
        if (Converted.DiffersFromExact()) Bits |= dsDiffersFromExact;
    }
    return Bits;
}

} // namespace

TSizeComparison CompareSize(int Width, int Height)
{
    using namespace figure;
    TSizeComparison Result;
    Result.Width = Width;
    Result.Height = Height;

    TControl Image;
    Image.SetBounds(0, 0, Width, Height);
    usercoords::SetUserWindow(Image, WindowXMin, WindowXMax, WindowYMin, WindowYMax);
    Result.ScaleX = usercoords::ScaleX;
    Result.ScaleY = usercoords::ScaleY;
    Result.OffsetX = usercoords::OffsetX;
    Result.OffsetY = usercoords::OffsetY;

    const TDoubleMapping Double = DoubleUserWindow(Width, Height, WindowXMin, WindowXMax, WindowYMin, WindowYMax);

    for (int I = 0; I < FigureConversionCount; ++I) {
        const TFigureConversion& Conversion = FigureConversions()[static_cast<std::size_t>(I)];
        TConversionResult& Converted = Result.Conversions[static_cast<std::size_t>(I)];
        Converted.Conversion = Conversion;
        const double User = Conversion.User;
        if (Conversion.Axis == TFigureConversion::X) {
            Converted.Sum = usercoords::ExtendedScreenX(User);
            Converted.Pixel = usercoords::UserToScreenX(User);
            Converted.DoublePixel = DoubleScreenX(Double, User);
            Converted.ExactPixel = ExactScreenX(Width, Whole(WindowXMin), Whole(WindowXMax), Whole(User));
        } else {
            Converted.Sum = usercoords::ExtendedScreenY(User);
            Converted.Pixel = usercoords::UserToScreenY(User);
            Converted.DoublePixel = DoubleScreenY(Double, User);
            Converted.ExactPixel = ExactScreenY(Height, Whole(WindowYMin), Whole(WindowYMax), Whole(User));
        }
    }
    return Result;
}

TAxisDiscrepancy CompareSquare(int Side)
{
    const TSizeComparison Square = CompareSize(Side, Side);
    return {Discrepancy(Square, TFigureConversion::X), Discrepancy(Square, TFigureConversion::Y)};
}
