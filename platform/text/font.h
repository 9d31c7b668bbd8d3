// SPDX-License-Identifier: MIT
#pragma once
// The canvas font. A positive Height is the height of the character cell in pixels; a negative
// one is the character height (the cell without its internal leading).

#include "graphics/colors.h"

#include <string>

enum TFontCharset : unsigned char { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// The default font of a new canvas: 8 points at 96 pixels per inch.
constexpr int DefaultFontHeight = -11;
inline constexpr const char* DefaultFontName = "MS Sans Serif";

struct TFont {
    std::string Name = DefaultFontName;
    int Height = DefaultFontHeight;
    TColor Color = clWindowText;
    TFontStyles Style;
    TFontCharset Charset = DEFAULT_CHARSET;
};
