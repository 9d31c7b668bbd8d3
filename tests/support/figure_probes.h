// SPDX-License-Identifier: MIT
#pragma once
// The figure's telling pixels at an image size, and the colour each must have after a click,
// found without drawing: the points come from the independent model of the mapping
// (tests/reference), the colours from the canvas's documented pixel rules. The probes are the
// first and the last pixel of each axis, and the vertices A, B and C. A probe that a later part
// of the figure may or may not cover, by those rules alone, is left out, so what remains is
// certain: on images some hundred pixels a side nearly every probe remains, on tiny ones, where
// the parts crowd together, few do.

#include "graphics/colors.h"
#include "graphics/geometry.h"

#include <vector>

struct TFigureProbe {
    const char* Name;
    TPoint At;
    TColor Color;
};

// The probes of the figure as a click draws it on a Width x Height image that fills the form's
// client area. Empty when the mapping faults at that size.
std::vector<TFigureProbe> FigureProbes(int Width, int Height);
