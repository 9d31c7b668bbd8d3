// SPDX-License-Identifier: MIT
#include "tools/snapshot/trace_printer.h"

#include <cstdio>
#include <string>

namespace {

std::string Hex(TColor Color)
{
    const TRGBParts Parts = ColorToParts(Color);
    // Six digits and the terminating null take seven of the eight bytes.
    char Text[8];
    // The braces widen each part to the unsigned int that %X expects; parts 255, 128, 0 print as
    // FF8000.
    std::snprintf(Text, sizeof Text, "%02X%02X%02X", unsigned{Parts.Red}, unsigned{Parts.Green}, unsigned{Parts.Blue});
    return Text;
}

std::string Quoted(const std::string& Text)
{
    std::string Result = "\"";
    for (const char Ch : Text) {
        if (Ch == '"' || Ch == '\\') Result += '\\';
        Result += Ch;
    }
    return Result + '"';
}

} // namespace

void TTracePrinter::Rectangle(int X1, int Y1, int X2, int Y2, const TPen& Pen, const TBrush& Brush)
{
    FOut << "rectangle " << X1 << ' ' << Y1 << ' ' << X2 << ' ' << Y2 << " pen=" << Hex(Pen.Color) << '/' << Pen.Width
         << " brush=" << Hex(Brush.Color) << '\n';
}

void TTracePrinter::Line(TPoint From, TPoint To, const TPen& Pen)
{
    // The end points keep the order of the call, so the trace also shows the direction of drawing.
    FOut << "line " << From.X << ' ' << From.Y << ' ' << To.X << ' ' << To.Y << " pen=" << Hex(Pen.Color) << '/'
         << Pen.Width << '\n';
}

void TTracePrinter::Text(int X, int Y, const std::string& Text, const TFont& Font)
{
    FOut << "text " << X << ' ' << Y << ' ' << Quoted(Text) << " font=" << Hex(Font.Color) << '/' << Font.Height
         << '\n';
}
