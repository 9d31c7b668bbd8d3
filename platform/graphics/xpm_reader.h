// SPDX-License-Identifier: MIT
#pragma once
// Reading an XPM image (the XPM 3 format: C string literals holding the header, the colour
// table and the rows) into a bitmap: the one reader of the program's icon, for its window and for
// the build step that makes the icon theme's files. Colours must be given as "c #RRGGBB": the
// program's icons are opaque and named by value, and anything else would need a guess at what a
// name means.

#include "graphics/bitmap.h"

#include <string_view>

// Exception naming what is wrong: a malformed header, colour or row, or a pixel whose
// characters the colour table does not define.
TBitmap ReadXpm(std::string_view Text);
