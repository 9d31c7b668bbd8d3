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

// A vertex's name and user coordinates: "A (−20, −10)".
std::string VertexName(const char* Letter, TFigurePoint User)
{
    return std::string(Letter) + " (" + UserText(User.X) + ", " + UserText(User.Y) + ")";
}

// A pixel coordinate as std::to_string writes it, onto the end of Text.
void AppendNumber(std::string& Text, int Value)
{
    char Digits[16];
    Text.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value).ptr);
}

void AppendPixel(std::string& Text, TPoint P)
{
    Text += "column ";
    AppendNumber(Text, P.X);
    Text += ", row ";
    AppendNumber(Text, P.Y);
}

void AppendVertex(std::string& Text, const std::string& Name, TPoint P)
{
    Text += Name;
    Text += " at ";
    AppendPixel(Text, P);
}

} // namespace

std::string FigureDescription(const TFigureLanding& Landing)
{
    // The vertices' user coordinates never change: their texts are made once. The text is made
    // on every click, so it is written into one string.
    static const std::string NameA = VertexName("A", VertexA);
    static const std::string NameB = VertexName("B", VertexB);
    static const std::string NameC = VertexName("C", VertexC);
    std::string Text;
    Text.reserve(256);
    Text += "Figure on ";
    AppendNumber(Text, Landing.Width);
    Text += " \u00D7 ";
    AppendNumber(Text, Landing.Height);
    Text += " pixels: blue axes crossing at (0, 0), ";
    AppendPixel(Text, Landing.Origin);
    Text += "; red triangle ";
    AppendVertex(Text, NameA, Landing.A);
    Text += ", ";
    AppendVertex(Text, NameB, Landing.B);
    Text += ", ";
    AppendVertex(Text, NameC, Landing.C);
    Text += ".";
    return Text;
}

void Triangle(const TForm& Form, TImage& Image)
{
    using namespace usercoords;

    // The vertices as six-byte reals never change: made once.
    static const TUserPoint A{Real6(VertexA.X), Real6(VertexA.Y)};
    static const TUserPoint B{Real6(VertexB.X), Real6(VertexB.Y)};
    static const TUserPoint C{Real6(VertexC.X), Real6(VertexC.Y)};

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
    const TScreenLine XAxis = DrawHorzLine(Image, XAxisFrom, XAxisTo, XAxisAtY, clBlue);
    const TScreenLine YAxis = DrawVertLine(Image, YAxisFrom, YAxisTo, YAxisAtX, clBlue);

    Canvas.Pen.Width = 2;
    const TScreenLine AB = DrawUserLine(Image, A, B, clRed);
    const TScreenLine BC = DrawUserLine(Image, B, C, clRed);
    DrawUserLine(Image, A, C, clRed);

    Canvas.Font.Color = clRed;
    Canvas.Font.Height = 20;
    // A left of and below its vertex, B above, C to the right: the pixels the sides were drawn to,
    // the same conversions, not made again.
    const TPoint AtA = AB.From, AtB = AB.To, AtC = BC.To;
    Canvas.TextOut(Shifted(AtA.X, -5), Shifted(AtA.Y, 10), "A");
    Canvas.TextOut(AtB.X, Shifted(AtB.Y, -25), "B");
    Canvas.TextOut(Shifted(AtC.X, 5), AtC.Y, "C");

    // The axes cross where the vertical one's column meets the horizontal one's row.
    const TPoint Origin{YAxis.From.X, XAxis.From.Y};
    const TBitmap& Picture = *Image.Picture();
    // A figure that landed where the last one did says the same: its text is made again only
    // when the landing changed, and handed to an image that does not hold it already.
    static TFigureLanding LastLanding{};
    static std::string LastText;
    const TFigureLanding Landing{Picture.Width(), Picture.Height(), Origin, AtA, AtB, AtC};
    if (LastText.empty() || !(Landing == LastLanding)) {
        LastText = FigureDescription(Landing);
        LastLanding = Landing;
    }
    if (Image.AccessibleDescription() != LastText) Image.SetAccessibleDescription(LastText);
}

} // namespace figure
