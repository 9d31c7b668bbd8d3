// SPDX-License-Identifier: MIT
#include "support/figure_probes.h"

#include "reference/reference_mapping.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Whether a part of the figure paints a pixel, as far as the pixel rules tell without drawing.
enum class TCover { No, Yes, Maybe };

struct TPart {
    TColor Color;
    std::function<TCover(TPoint)> Covers;
};

// A label is written on an opaque box of the brush colour as high as the font's cell, 20 rows
// for the figure's 20-pixel font, and as wide as the letter: under 20 columns for A, B and C.
constexpr int LabelBox = 20;

// A pen line one pixel wide along a row, from From up to, not including, To (From left of To).
TCover RowLineCovers(TPoint From, TPoint To, TPoint At)
{
    return At.Y == From.Y && At.X >= From.X && At.X < To.X ? TCover::Yes : TCover::No;
}

// A pen line one pixel wide up a column, from From up to, not including, To (From below To).
TCover ColumnLineCovers(TPoint From, TPoint To, TPoint At)
{
    return At.X == From.X && At.Y <= From.Y && At.Y > To.Y ? TCover::Yes : TCover::No;
}

// A pen line two pixels wide from P up to, not including, Q: each pixel of the centre line
// paints itself and the pixels one to its left and one above, so the line stays within one
// pixel left of and above the box of its ends.
TCover WideLineCovers(TPoint P, TPoint Q, TPoint At)
{
    if (P == Q) return TCover::No;
    if (At == P) return TCover::Yes;
    if (At.X < std::min(P.X, Q.X) - 1 || At.X > std::max(P.X, Q.X) || At.Y < std::min(P.Y, Q.Y) - 1 ||
        At.Y > std::max(P.Y, Q.Y))
        return TCover::No;
    if (At == Q) {
        // Only a centre pixel right of or below Q reaches Q. The centre pixels run from P
        // towards Q, so from the left (or straight down) none lies right of Q, and the one
        // below Q would need a last step straight up, which a line whose every step moves
        // along x never takes; likewise from above.
        const bool XMajor = std::abs(Q.X - P.X) >= std::abs(Q.Y - P.Y);
        const bool FromLeft = P.X <= Q.X, FromAbove = P.Y <= Q.Y;
        if ((FromLeft && FromAbove) || (FromLeft && XMajor) || (FromAbove && !XMajor)) return TCover::No;
    }
    return TCover::Maybe;
}

// The opaque box of a label whose top left corner is Corner.
TCover LabelCovers(TPoint Corner, TPoint At)
{
    const bool Inside =
        At.X >= Corner.X && At.X < Corner.X + LabelBox && At.Y >= Corner.Y && At.Y < Corner.Y + LabelBox;
    return Inside ? TCover::Maybe : TCover::No;
}

} // namespace

std::vector<TFigureProbe> FigureProbes(int Width, int Height)
{
    // The figure's user window and points (figure/triangle_figure.cpp).
    const reference::TWindowOutcome Window = reference::SetUserWindow(Width, Height, -40, 70, -30, 80);
    if (Window.Error != reference::TError::None) return {};
    bool Faulted = false;
    const auto Map = [&](double X, double Y) {
        const reference::TPixelOutcome Column = reference::UserToScreenX(Window.State, X);
        const reference::TPixelOutcome Row = reference::UserToScreenY(Window.State, Y);
        Faulted = Faulted || Column.Error != reference::TError::None || Row.Error != reference::TError::None;
        return TPoint{Column.Pixel, Row.Pixel};
    };
    const TPoint A = Map(-20, -10), B = Map(10, 50), C = Map(50, 25);
    const TPoint XStart = Map(-35, 0), XEnd = Map(65, 0), YStart = Map(0, -25), YEnd = Map(0, 75);
    if (Faulted) return {};
    // The labels' corners: A left of and below its vertex, B above, C to the right.
    const TPoint LabelA{A.X - 5, A.Y + 10}, LabelB{B.X, B.Y - 25}, LabelC{C.X + 5, C.Y};

    // What a click draws after clearing the image white, in order.
    const TPart Parts[] = {
        {clBlue, [&](TPoint At) { return RowLineCovers(XStart, XEnd, At); }},
        {clBlue, [&](TPoint At) { return ColumnLineCovers(YStart, YEnd, At); }},
        {clRed, [&](TPoint At) { return WideLineCovers(A, B, At); }},
        {clRed, [&](TPoint At) { return WideLineCovers(B, C, At); }},
        {clRed, [&](TPoint At) { return WideLineCovers(A, C, At); }},
        {clRed, [&](TPoint At) { return LabelCovers(LabelA, At); }},
        {clRed, [&](TPoint At) { return LabelCovers(LabelB, At); }},
        {clRed, [&](TPoint At) { return LabelCovers(LabelC, At); }},
    };
    const std::pair<const char*, TPoint> Candidates[] = {
        {"x axis start", XStart},
        {"x axis end", XEnd},
        {"y axis start", YStart},
        {"y axis end", YEnd},
        {"A", A},
        {"B", B},
        {"C", C},
    };

    std::vector<TFigureProbe> Probes;
    for (const auto& [Name, At] : Candidates) {
        if (At.X < 0 || At.Y < 0 || At.X >= Width || At.Y >= Height) continue;
        // The last part that surely paints the pixel gives its colour; one that may paint it
        // after that leaves it unknown.
        std::optional<TColor> Color = clWhite;
        for (auto Part = std::rbegin(Parts); Part != std::rend(Parts); ++Part) {
            const TCover Cover = Part->Covers(At);
            if (Cover == TCover::No) continue;
            Color = Cover == TCover::Yes ? std::optional<TColor>(Part->Color) : std::nullopt;
            break;
        }
        if (Color) Probes.push_back({Name, At, *Color});
    }
    return Probes;
}
