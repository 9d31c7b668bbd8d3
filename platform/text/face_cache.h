// SPDX-License-Identifier: MIT
#pragma once
// The faces of the fonts the canvases draw with, prepared once per process.

#include "text/font.h"
#include "text/font_face.h"

// The reference lives as long as the process's cache, not as long as the font asked with: GCC 14
// is told so, or it would take a face asked for with a temporary font for a dangling one.
#if defined(__has_cpp_attribute) && __has_cpp_attribute(gnu::no_dangling)
#define PIXLAND_CACHED_REFERENCE [[gnu::no_dangling]]
#else
#define PIXLAND_CACHED_REFERENCE
#endif

// The face for a font's name, height and style, from a process-wide cache: the first request
// for a font looks it up and prepares it, later ones are free. EFontError when no face exists.
PIXLAND_CACHED_REFERENCE const TFontFace& ResolveFontFace(const TFont& Font);
