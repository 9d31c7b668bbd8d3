// SPDX-License-Identifier: MIT
#include "usercoords/user_lines.h"

#include "usercoords/program_mapping.h"

namespace usercoords {

namespace {

TPoint ToScreen(const TUserPoint& P)
{
    // If the column's conversion throws, the row's is never tried.
    const int X = UserToScreenX(P.X.ToDouble());
    const int Y = UserToScreenY(P.Y.ToDouble());
    return {X, Y};
}

} // namespace

TScreenLine DrawUserLine(TImage& Image, TUserPoint P1, TUserPoint P2, TColor Color)
{
    TCanvas& Canvas = Image.Canvas();
    Canvas.Pen.Color = Color;
    // P2 is converted only after the move to P1, so a throw from its conversion leaves the colour
    // and the current position changed but no line drawn.
    const TPoint From = ToScreen(P1);
    Canvas.MoveTo(From.X, From.Y);
    const TPoint To = ToScreen(P2);
    Canvas.LineTo(To.X, To.Y);
    return {From, To};
}

TScreenLine DrawHorzLine(TImage& Image, double X1, double X2, double Y, TColor Color)
{
    // Both ends share one rounded Y, so they convert to the same row and the line stays level.
    const TUserPoint P1{Real6(X1), Real6(Y)};
    const TUserPoint P2{Real6(X2), Real6(Y)};
    return DrawUserLine(Image, P1, P2, Color);
}

TScreenLine DrawVertLine(TImage& Image, double Y1, double Y2, double X, TColor Color)
{
    const TUserPoint P1{Real6(X), Real6(Y1)};
    const TUserPoint P2{Real6(X), Real6(Y2)};
    return DrawUserLine(Image, P1, P2, Color);
}

} // namespace usercoords
