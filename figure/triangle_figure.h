// SPDX-License-Identifier: MIT
#pragma once
// The figure one click draws: the drawing area cleared, the two axes in blue, the triangle ABC
// in red, and the letters A, B and C beside its vertices.

#include "components/form.h"
#include "components/image.h"
#include "graphics/geometry.h"

#include <string>

namespace figure {

// A point of the figure in user coordinates, as written in the code; the drawing rounds each
// value to a six-byte real.
struct TFigurePoint {
    double X;
    double Y;
};

// What the figure is made of, in user coordinates: the window mapped onto the image, the x axis
// from XAxisFrom to XAxisTo along y = XAxisAtY, the y axis from YAxisFrom to YAxisTo along
// x = YAxisAtX, and the triangle's vertices.
inline constexpr double WindowXMin = -40;
inline constexpr double WindowXMax = 70;
inline constexpr double WindowYMin = -30;
inline constexpr double WindowYMax = 80;
inline constexpr double XAxisFrom = -35;
inline constexpr double XAxisTo = 65;
inline constexpr double YAxisFrom = -25;
inline constexpr double YAxisTo = 75;
inline constexpr double XAxisAtY = 0;
inline constexpr double YAxisAtX = 0;
inline constexpr TFigurePoint VertexA{-20, -10};
inline constexpr TFigurePoint VertexB{10, 50};
inline constexpr TFigurePoint VertexC{50, 25};

// The user window of the figure, assigned on every run.
extern double XMin;
extern double XMax;
extern double YMin;
extern double YMax;

// Where a drawing put the figure: the picture's size, the pixel of the axes' crossing (the user
// origin) and of each vertex, as the lines were drawn to them.
struct TFigureLanding {
    int Width;
    int Height;
    TPoint Origin;
    TPoint A;
    TPoint B;
    TPoint C;
    friend bool operator==(const TFigureLanding&, const TFigureLanding&) = default;
};

// What the figure shows, in words, for a screen reader: the picture's size, where the axes cross
// and each vertex's user coordinates with the column and row it landed on.
std::string FigureDescription(const TFigureLanding& Landing);

// Draws the figure on Image's canvas, clearing the part of it that the form's client area
// covers. The picture first takes Image's current size. Image's accessible description then
// says what was drawn (FigureDescription).
void Triangle(const TForm& Form, TImage& Image);

} // namespace figure
