#pragma once
// The figure one click draws: the drawing area cleared, the two axes in blue, the triangle ABC
// in red, and the letters A, B and C beside its vertices.

#include "components/form.h"
#include "components/image.h"

namespace figure {

// The user window of the figure, assigned on every run.
extern double XMin;
extern double XMax;
extern double YMin;
extern double YMax;

// Draws the figure on Image's canvas, clearing the part of it that the form's client area
// covers. The picture first takes Image's current size.
void Triangle(const TForm& Form, TImage& Image);

} // namespace figure
