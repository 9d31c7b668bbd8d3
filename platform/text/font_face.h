// SPDX-License-Identifier: MIT
#pragma once
// A font face resolved through fontconfig and rendered with FreeType, without smoothing:
// every glyph pixel is either set or not.

#include "graphics/bitmap.h"
#include "text/font.h"

#include <string>
#include <string_view>

class TFontFace {
public:
    virtual ~TFontFace() = default;

    // Cell metrics in pixels: the cell is Ascent above the baseline and Descent below it.
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    int CellHeight() const { return Ascent() + Descent(); }

    // The advance of the whole text (UTF-8) in pixels.
    virtual int TextWidth(std::string_view Text) const = 0;

    // Sets the glyph pixels of the text, its cell's top left corner at (X, Y), to Pixel.
    // Draws no background; pixels outside the bitmap are skipped.
    virtual void DrawText(TBitmap& Bitmap, int X, int Y, std::string_view Text, TPixel Pixel) const = 0;

    // The family and file that fontconfig chose, for diagnostics.
    virtual std::string FamilyName() const = 0;
    virtual std::string FileName() const = 0;
};
