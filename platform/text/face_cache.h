// SPDX-License-Identifier: MIT
#pragma once
// The faces of the fonts the canvases draw with, prepared once per process.

#include "text/font.h"
#include "text/font_face.h"

// The face for a font's name, height and style, from a process-wide cache: the first request
// for a font looks it up and prepares it, later ones are free. EFontError when no face exists.
const TFontFace& ResolveFontFace(const TFont& Font);
