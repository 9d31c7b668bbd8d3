// SPDX-License-Identifier: MIT
#include "figure/triangle_figure.h"

#include "usercoords/usercoords.h"

#include <charconv>
#include <cstdint>

namespace figure {

double XMin = 0;
double XMax = 0;
double YMin = 0;
double YMax = 0;

namespace {

// Label offsets in pixels are added with the wrap-around of 32-bit integers, never overflow.
int Shifted(int Value, int By)
{
    return static_cast<int>(static_cast<std::int64_t>(Value) + By);
}

TPoint ToScreen(const TUserPoint& P)
{
    return {usercoords::UserToScreenX(P.X.ToDouble()), usercoords::UserToScreenY(P.Y.ToDouble())};
}

// A user coordinate as written, shortest first ("-20", "2.5"), with a minus sign that a screen
// reader says as "minus".
std::string UserText(double Value)
{
    char Digits[32];
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, Value).ptr;
    std::string Text(Digits, End);
    if (!Text.empty() && Text.front() == '-') Text.replace(0, 1, "\u2212");
    return Text;
}

std::string Pixel(TPoint P)
{
    return "column " + std::to_string(P.X) + ", row " + std::to_string(P.Y);
}

std::string Vertex(const char* Letter, TFigurePoint User, TPoint P)
{
    return std::string(Letter) + " (" + UserText(User.X) + ", " + UserText(User.Y) + ") at " + Pixel(P);
}

} // namespace

std::string FigureDescription(const TFigureLanding& Landing)
{
    return "Figure on " + std::to_string(Landing.Width) + " \u00D7 " + std::to_string(Landing.Height) +
           " pixels: blue axes crossing at (0, 0), " + Pixel(Landing.Origin) + "; red triangle " +
           Vertex("A", VertexA, Landing.A) + ", " + Vertex("B", VertexB, Landing.B) + ", " +
           Vertex("C", VertexC, Landing.C) + ".";
}

void Triangle(const TForm& Form, TImage& Image)
{
    using namespace usercoords;

    const TUserPoint A{Real6(VertexA.X), Real6(VertexA.Y)};
    const TUserPoint B{Real6(VertexB.X), Real6(VertexB.Y)};
    const TUserPoint C{Real6(VertexC.X), Real6(VertexC.Y)};

    // A window that grew or shrank since the last click gets a surface of its new size, so the
    // figure is neither cut off nor left beside strips of an older one.
    Image.FitPictureToControl();

    TCanvas& Canvas = Image.Canvas();
    Canvas.Brush.Color = clWhite;
    Canvas.Pen.Color = clWhite;
    // The pen keeps the width of the previous run here: 1 on the first click, 2 afterwards.
    Canvas.Rectangle(0, 0, Form.ClientWidth(), Form.ClientHeight());

    XMin = WindowXMin;
    XMax = WindowXMax;
    YMin = WindowYMin;
    YMax = WindowYMax;
    SetUserWindow(Image, XMin, XMax, YMin, YMax);

    Canvas.Pen.Width = 1;
    DrawHorzLine(Image, XAxisFrom, XAxisTo, XAxisAtY, clBlue);
    DrawVertLine(Image, YAxisFrom, YAxisTo, YAxisAtX, clBlue);

    Canvas.Pen.Width = 2;
    DrawUserLine(Image, A, B, clRed);
    DrawUserLine(Image, B, C, clRed);
    DrawUserLine(Image, A, C, clRed);

    Canvas.Font.Color = clRed;
    Canvas.Font.Height = 20;
    // A left of and below its vertex, B above, C to the right.
    const TPoint AtA = ToScreen(A), AtB = ToScreen(B), AtC = ToScreen(C);
    Canvas.TextOut(Shifted(AtA.X, -5), Shifted(AtA.Y, 10), "A");
    Canvas.TextOut(AtB.X, Shifted(AtB.Y, -25), "B");
    Canvas.TextOut(Shifted(AtC.X, 5), AtC.Y, "C");

    // The axes cross where the vertical one's column meets the horizontal one's row.
    const TPoint Origin = ToScreen({Real6(YAxisAtX), Real6(XAxisAtY)});
    const TBitmap& Picture = *Image.Picture();
    Image.SetAccessibleDescription(FigureDescription({Picture.Width(), Picture.Height(), Origin, AtA, AtB, AtC}));
}

} // namespace figure
