// SPDX-License-Identifier: MIT
#include "figure/triangle_figure.h"

#include "usercoords/usercoords.h"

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

} // namespace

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
    const int AX = UserToScreenX(A.X.ToDouble()), AY = UserToScreenY(A.Y.ToDouble());
    Canvas.TextOut(Shifted(AX, -5), Shifted(AY, 10), "A");
    const int BX = UserToScreenX(B.X.ToDouble()), BY = UserToScreenY(B.Y.ToDouble());
    Canvas.TextOut(BX, Shifted(BY, -25), "B");
    const int CX = UserToScreenX(C.X.ToDouble()), CY = UserToScreenY(C.Y.ToDouble());
    Canvas.TextOut(Shifted(CX, 5), CY, "C");
}

} // namespace figure
