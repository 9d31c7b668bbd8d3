// SPDX-License-Identifier: MIT
#pragma once
// A canvas draws on a bitmap it borrows, with a pen, a brush and a font that persist between
// calls. Everything outside the bitmap is clipped.
//
// Pixel rules:
// - LineTo paints from the current position up to, but not including, the end point, and
//   moves the current position there.
// - A pen w pixels wide (w <= 0 counts as 1) paints a w x w square on each pixel of the line,
//   reaching w/2 pixels left and up and the rest right and down (see line_raster.h).
// - Rectangle(X1, Y1, X2, Y2) covers columns X1..X2-1 and rows Y1..Y2-1: outline with the pen,
//   interior with the brush. The outline is the pen's square on each border pixel, cut to that
//   area: w - w/2 pixels thick at the left and top, w/2 + 1 at the right and bottom.
// - TextOut puts the top left corner of the text's cell at (X, Y), on an opaque box of the
//   brush colour as wide as the text and as high as the cell, and moves the current position
//   to (X + text width, Y).

#include "graphics/bitmap.h"
#include "graphics/brush.h"
#include "graphics/geometry.h"
#include "graphics/pen.h"
#include "text/font.h"

#include <functional>
#include <string>

// Hears every drawing call as the canvas receives it, before clipping.
class TCanvasTracer {
public:
    virtual ~TCanvasTracer() = default;
    virtual void Rectangle(int X1, int Y1, int X2, int Y2, const TPen& Pen, const TBrush& Brush) = 0;
    virtual void Line(TPoint From, TPoint To, const TPen& Pen) = 0;
    virtual void Text(int X, int Y, const std::string& Text, const TFont& Font) = 0;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& Bitmap) : FBitmap(Bitmap) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Called after every call that may have changed the bitmap (not after MoveTo).
    std::function<void()> OnChange;
    // Not owned; null for none.
    TCanvasTracer* Tracer = nullptr;

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void TextOut(int X, int Y, const std::string& Text);
    int TextWidth(const std::string& Text) const;
    int TextHeight(const std::string& Text) const;

    TBitmap& Bitmap() { return FBitmap; }
    const TBitmap& Bitmap() const { return FBitmap; }

private:
    void Changed();

    TBitmap& FBitmap;
    TPoint FPenPos;
};
