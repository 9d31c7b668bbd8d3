// SPDX-License-Identifier: MIT
#include "tools/explain/figure_conversions.h"

#include "figure/triangle_figure.h"
#include "usercoords/real6.h"

#include <charconv>

namespace {

// The trip through Real6 drops the low bits a six-byte real cannot hold. Without it the comparison
// would start from other inputs than the figure's own.
double AsReceived(double Value)
{
    return Real6(Value).ToDouble();
}

// The tag follows the coordinate, not the axis drawn: XAxisAtY is the x axis's row and so a Y
// conversion. Too many entries would not compile, but a missing one would silently leave a zero
// conversion at the end.
std::array<TFigureConversion, FigureConversionCount> MakeConversions()
{
    using namespace figure;
    constexpr auto X = TFigureConversion::X;
    constexpr auto Y = TFigureConversion::Y;
    return {{
        {X, AsReceived(XAxisFrom)},
        {X, AsReceived(XAxisTo)},
        {Y, AsReceived(XAxisAtY)},
        {X, AsReceived(YAxisAtX)},
        {Y, AsReceived(YAxisFrom)},
        {Y, AsReceived(YAxisTo)},
        {X, AsReceived(VertexA.X)},
        {Y, AsReceived(VertexA.Y)},
        {X, AsReceived(VertexB.X)},
        {Y, AsReceived(VertexB.Y)},
        {X, AsReceived(VertexC.X)},
        {Y, AsReceived(VertexC.Y)},
    }};
}

} // namespace

const std::array<TFigureConversion, FigureConversionCount>& FigureConversions()
{
    // Built once, on the first call, and shared by later ones.
    static const std::array<TFigureConversion, FigureConversionCount> Conversions = MakeConversions();
    return Conversions;
}

std::string ConversionName(const TFigureConversion& Conversion)
{
    // The shortest text that reads back as the same double.
    char Value[32];
    const auto End = std::to_chars(Value, Value + sizeof Value, Conversion.User).ptr;
    // Value has no closing null, so End must bound the copy.
    return std::string(Conversion.Axis == TFigureConversion::X ? "X(" : "Y(") + std::string(Value, End) + ")";
}
