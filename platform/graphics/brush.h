// SPDX-License-Identifier: MIT
#pragma once
// The solid brush that fills rectangles and the background of text.

#include "graphics/colors.h"

struct TBrush {
    TColor Color = clWhite;
};
