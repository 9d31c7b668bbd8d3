/*
 * Writes each canvas call to FOut as its name, coordinates and drawing attributes, with colours
 * passed through Hex and strings through Quoted.
 */
#include "trace_printer.h"

#include <cstdio>
#include <string>

namespace {

std::string Hex(TColor Color)
{
    const std::uint32_t Rgb = ColorToRGB(Color);
    char Text[8];
    // Red is the low byte of Rgb, so the bytes are taken from low to high: 0x0080FF prints as
    // FF8000.
    std::snprintf(Text, sizeof Text, "%02X%02X%02X", Rgb & 0xFFu, (Rgb >> 8) & 0xFFu, (Rgb >> 16) & 0xFFu);
    return Text;
}

std::string Quoted(const std::string& Text)
{
    std::string Result = "\"";
    for (const char Ch : Text) {
        // The backslash is escaped too; otherwise a text ending in one would seem to escape the
        // closing quote.
        if (Ch == '"' || Ch == '\\') Result += '\\';
        Result += Ch;
    }
    return Result + '"';
}

} // namespace

void TTracePrinter::Rectangle(int X1, int Y1, int X2, int Y2, const TPen& Pen, const TBrush& Brush)
{
    FOut << "rectangle " << X1 << ' ' << Y1 << ' ' << X2 << ' ' << Y2 << " pen=" << Hex(Pen.Color) << '/'
         << Pen.Width << " brush=" << Hex(Brush.Color) << '\n';
}

void TTracePrinter::Line(TPoint From, TPoint To, const TPen& Pen)
{
    FOut << "line " << From.X << ' ' << From.Y << ' ' << To.X << ' ' << To.Y << " pen=" << Hex(Pen.Color) << '/'
         << Pen.Width << '\n';
}

void TTracePrinter::Text(int X, int Y, const std::string& Text, const TFont& Font)
{
    FOut << "text " << X << ' ' << Y << ' ' << Quoted(Text) << " font=" << Hex(Font.Color) << '/' << Font.Height
         << '\n';
}
