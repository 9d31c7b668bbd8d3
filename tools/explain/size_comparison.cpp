// SPDX-License-Identifier: MIT
#include "tools/explain/size_comparison.h"

#include "figure/triangle_figure.h"

namespace {

// Gathers one axis's conversions into a single set of bits. If one conversion differs from double
// and another from exact, both bits are set, without telling which conversion set which.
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

std::uint8_t Discrepancy(const TAxisComparison& Converted)
{
    return (Converted.DiffersFromDouble() ? dsDiffersFromDouble : dsAgrees) |
           (Converted.DiffersFromExact() ? dsDiffersFromExact : dsAgrees);
}

} // namespace

TUserWindow FigureWindow()
{
    using namespace figure;
    return {WindowXMin, WindowXMax, WindowYMin, WindowYMax};
}

// Converts each of the figure's coordinates along its own axis. Result.Conversions keeps the order
// of FigureConversions(), so the same index means the same conversion in both.
TSizeComparison CompareSize(int Width, int Height, const TUserWindow& Window)
{
    TSizeComparison Result{TWindowComparison(Width, Height, Window), {}};
    for (int I = 0; I < FigureConversionCount; ++I) {
        const TFigureConversion& Conversion = FigureConversions()[static_cast<std::size_t>(I)];
        TConversionResult& Converted = Result.Conversions[static_cast<std::size_t>(I)];
        // The cast assigns only the TAxisComparison base of the result; the Conversion member is
        // filled separately below.
        static_cast<TAxisComparison&>(Converted) = Conversion.Axis == TFigureConversion::X
                                                       ? Result.Window.CompareX(Conversion.User)
                                                       : Result.Window.CompareY(Conversion.User);
        Converted.Conversion = Conversion;
    }
    return Result;
}

// Uses Side as both width and height, then sums up the columns and the rows separately.
TAxisDiscrepancy CompareSquare(int Side, const TUserWindow& Window)
{
    const TSizeComparison Square = CompareSize(Side, Side, Window);
    return {Discrepancy(Square, TFigureConversion::X), Discrepancy(Square, TFigureConversion::Y)};
}

TAxisDiscrepancy ComparePointsSquare(int Side, const TUserWindow& Window, const std::vector<TUserPair>& Points)
{
    // Built once for the side and shared by all points.
    const TWindowComparison Square(Side, Side, Window);
    TAxisDiscrepancy Bits;
    for (const TUserPair& Point : Points) {
        // Bits are only ever added, so one differing point marks its axis whatever the points
        // after it give.
        Bits.X |= Discrepancy(Square.CompareX(Point.X));
        Bits.Y |= Discrepancy(Square.CompareY(Point.Y));
    }
    return Bits;
}
