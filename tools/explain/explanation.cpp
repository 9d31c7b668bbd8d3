// SPDX-License-Identifier: MIT
#include "tools/explain/explanation.h"

#include "compare/extended_decimal.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

// These are the typographic minus and multiplication signs, not the ASCII hyphen and letter x, so
// a text compared with these lines must hold the same characters.
constexpr const char* Minus = "\u2212";
constexpr const char* Times = "\u00D7";

// Enough digits to read back as the same double.
std::string DoubleText(double Value)
{
    // Room to spare: the longest finite result, such as -1.7976931348623157e+308, has 24
    // characters.
    char Text[40];
    std::snprintf(Text, sizeof Text, "%.17g", Value);
    return Text;
}

// An arithmetic without a pixel for the point shows as "none".
std::string PixelText(const std::optional<std::int64_t>& Pixel)
{
    return Pixel ? std::to_string(*Pixel) : "none";
}

} // namespace

std::string ShortText(double Value)
{
    char Text[40];
    // to_chars writes no closing null, so the string is built from the two ends.
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    return std::string(Text, End);
}

std::string ConversionLine(const TWindowComparison& Window, bool X, double User, const TAxisComparison& Converted)
{
    const usercoords::TUserMapping& Mapping = Window.Mapping();
    std::string Line = std::string(X ? "X(" : "Y(") + ShortText(User) + "): ";
    // The Y form subtracts because rows count down from the top of the image: OffsetY is YMax
    // times ScaleY, so y = YMax lands at about row 0 and smaller y further down.
    Line += X ? DoubleText(Mapping.OffsetX().ToDouble()) + " + " + DoubleText(Mapping.ScaleX())
              : DoubleText(Mapping.OffsetY().ToDouble()) + " " + Minus + " " + DoubleText(Mapping.ScaleY());
    Line += std::string(" ") + Times + " " + ShortText(User);
    // The sum must be present. TAxisBlock::CompareBatch leaves it out, so its outcomes cannot be
    // printed by this function.
    Line += " = " + SumText(Converted.Sum.value()) + " -> " + std::to_string(Converted.Pixel);
    Line += " (double: " + PixelText(Converted.DoublePixel) + ", exact: " + PixelText(Converted.ExactPixel) + ")";
    if (Converted.DiffersFromDouble() && Converted.DiffersFromExact())
        Line += "  <- differs from double and exact";
    else if (Converted.DiffersFromDouble())
        Line += "  <- differs from double";
    else if (Converted.DiffersFromExact())
        Line += "  <- differs from exact";
    return Line;
}

std::string HexBytes(const Real6& Value)
{
    std::string Text;
    for (const std::uint8_t Byte : Value.Bytes()) {
        char Hex[4];
        // Two digits for each byte, so 5 becomes "05"; with the closing null they fit in the four
        // characters.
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
    // Adds digits until rounding no longer changes the whole part. A value of about
    // 136.999999999999999 rounds to 137 at 17 digits, though it truncates to 136, so 18 digits are
    // tried and show it below 137. The test for 21 comes first and ends the loop in any case.
    for (int Digits = 17;; ++Digits) {
        const TExtendedDecimal Shown = Exact.Rounded(Digits);
        if (Digits == 21 || Shown.WholePart() == Exact.WholePart()) return Shown.GText(Digits);
    }
}

void WriteWindowHeader(std::ostream& Out, const TWindowComparison& Window)
{
    const TUserWindow& W = Window.Window();
    const usercoords::TUserMapping& Mapping = Window.Mapping();
    Out << "Image " << Window.Width() << " x " << Window.Height() << " pixels, user window x " << ShortText(W.XMin)
        << " ... " << ShortText(W.XMax) << ", y " << ShortText(W.YMin) << " ... " << ShortText(W.YMax) << '\n';
    // The widths as the program divides by them: extended differences.
    Out << "ScaleX = " << Window.Width() << " / " << SumText(fpu::Sub(W.XMax, W.XMin)) << " = "
        << DoubleText(Mapping.ScaleX()) << '\n';
    Out << "ScaleY = " << Window.Height() << " / " << SumText(fpu::Sub(W.YMax, W.YMin)) << " = "
        << DoubleText(Mapping.ScaleY()) << '\n';
    // The last number is read back from the six stored bytes, so it can differ slightly from the
    // product of the two factors shown. The same holds for OffsetY.
    Out << "OffsetX = " << ShortText(-W.XMin) << ' ' << Times << " ScaleX, stored as " << HexBytes(Mapping.OffsetX())
        << " = " << DoubleText(Mapping.OffsetX().ToDouble()) << '\n';
    Out << "OffsetY = " << ShortText(W.YMax) << ' ' << Times << " ScaleY, stored as " << HexBytes(Mapping.OffsetY())
        << " = " << DoubleText(Mapping.OffsetY().ToDouble()) << '\n';
}

void WriteExplanation(std::ostream& Out, const TSizeComparison& Size)
{
    WriteWindowHeader(Out, Size.Window);
    int FromDouble = 0;
    int FromExact = 0;
    for (const TConversionResult& Converted : Size.Conversions) {
        Out << ConversionLine(Size.Window, Converted.Conversion.Axis == TFigureConversion::X, Converted.Conversion.User,
                              Converted)
            << '\n';
        // Each comparison adds 0 or 1. A conversion that differs from both arithmetics counts in
        // both totals, so together they can exceed the number of conversions.
        FromDouble += Converted.DiffersFromDouble();
        FromExact += Converted.DiffersFromExact();
    }
    if (FromDouble == 0 && FromExact == 0)
        Out << "All " << FigureConversionCount << " pixels agree with double and with exact arithmetic.\n";
    else
        Out << "Pixels that differ: " << FromDouble << " of " << FigureConversionCount << " from double, " << FromExact
            << " of " << FigureConversionCount << " from exact arithmetic.\n";
}
