// SPDX-License-Identifier: MIT
#include "tools/explain/explanation.h"

#include "figure/triangle_figure.h"
#include "compare/extended_decimal.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr const char* Minus = "\u2212";
constexpr const char* Times = "\u00D7";

// Enough digits to read back as the same double.
std::string DoubleText(double Value)
{
    char Text[40];
    std::snprintf(Text, sizeof Text, "%.17g", Value);
    return Text;
}

// A bound of the figure's window, or a user coordinate, as written: -40, 25. The shortest text
// that reads back as the same double.
std::string ShortText(double Value)
{
    char Text[40];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    return std::string(Text, End);
}

std::string ConversionLine(const TSizeComparison& Size, const TConversionResult& Converted)
{
    const bool X = Converted.Conversion.Axis == TFigureConversion::X;
    std::string Line = ConversionName(Converted.Conversion) + ": ";
    Line += X ? DoubleText(Size.OffsetX.ToDouble()) + " + " + DoubleText(Size.ScaleX)
              : DoubleText(Size.OffsetY.ToDouble()) + " " + Minus + " " + DoubleText(Size.ScaleY);
    Line += std::string(" ") + Times + " " + ShortText(Converted.Conversion.User);
    Line += " = " + SumText(Converted.Sum) + " -> " + std::to_string(Converted.Pixel);
    Line +=
        " (double: " + std::to_string(Converted.DoublePixel) + ", exact: " + std::to_string(Converted.ExactPixel) + ")";
    if (Converted.DiffersFromDouble() && Converted.DiffersFromExact())
        Line += "  <- differs from double and exact";
    else if (Converted.DiffersFromDouble())
        Line += "  <- differs from double";
    else if (Converted.DiffersFromExact())
        Line += "  <- differs from exact";
    return Line;
}

} // namespace

std::string HexBytes(const Real6& Value)
{
    std::string Text;
    for (const std::uint8_t Byte : Value.Bytes()) {
        char Hex[4];
        std::snprintf(Hex, sizeof Hex, "%02X", Byte);
        if (!Text.empty()) Text += ' ';
        Text += Hex;
    }
    return Text;
}

std::string SumText(Extended Value)
{
    // 21 significant digits tell every two extended values apart, so at 21 the text is on the
    // value's side of any whole number.
    const TExtendedDecimal Exact = TExtendedDecimal::Of(BitsOf(Value));
    for (int Digits = 17;; ++Digits) {
        const TExtendedDecimal Shown = Exact.Rounded(Digits);
        if (Digits == 21 || Shown.WholePart() == Exact.WholePart()) return Shown.GText(Digits);
    }
}

void WriteExplanation(std::ostream& Out, const TSizeComparison& Size)
{
    using namespace figure;
    Out << "Image " << Size.Width << " x " << Size.Height << " pixels, user window x " << ShortText(WindowXMin)
        << " ... " << ShortText(WindowXMax) << ", y " << ShortText(WindowYMin) << " ... " << ShortText(WindowYMax)
        << '\n';
    Out << "ScaleX = " << Size.Width << " / " << ShortText(WindowXMax - WindowXMin) << " = " << DoubleText(Size.ScaleX)
        << '\n';
    Out << "ScaleY = " << Size.Height << " / " << ShortText(WindowYMax - WindowYMin) << " = " << DoubleText(Size.ScaleY)
        << '\n';
    Out << "OffsetX = " << ShortText(-WindowXMin) << ' ' << Times << " ScaleX, stored as " << HexBytes(Size.OffsetX)
        << " = " << DoubleText(Size.OffsetX.ToDouble()) << '\n';
    Out << "OffsetY = " << ShortText(WindowYMax) << ' ' << Times << " ScaleY, stored as " << HexBytes(Size.OffsetY)
        << " = " << DoubleText(Size.OffsetY.ToDouble()) << '\n';

    int FromDouble = 0;
    int FromExact = 0;
    for (const TConversionResult& Converted : Size.Conversions) {
        Out << ConversionLine(Size, Converted) << '\n';
        FromDouble += Converted.DiffersFromDouble();
        FromExact += Converted.DiffersFromExact();
    }
    if (FromDouble == 0 && FromExact == 0)
        Out << "All " << FigureConversionCount << " pixels agree with double and with exact arithmetic.\n";
    else
        Out << "Pixels that differ: " << FromDouble << " of " << FigureConversionCount << " from double, " << FromExact
            << " of " << FigureConversionCount << " from exact arithmetic.\n";
}
