// SPDX-License-Identifier: MIT
#pragma once
// The pen that outlines rectangles and draws lines: solid, in copy mode (a painted pixel takes
// the pen's colour), Width pixels of the surface wide.

#include "graphics/colors.h"

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};
