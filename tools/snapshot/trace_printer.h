// SPDX-License-Identifier: MIT
#pragma once
// Prints every canvas drawing call, one a line:
//   rectangle X1 Y1 X2 Y2 pen=RRGGBB/WIDTH brush=RRGGBB
//   line X1 Y1 X2 Y2 pen=RRGGBB/WIDTH
//   text X Y "TEXT" font=RRGGBB/HEIGHT
// Colours are resolved and written red first; coordinates are as the canvas received them.

#include "canvas/canvas.h"

#include <ostream>

class TTracePrinter : public TCanvasTracer {
public:
    explicit TTracePrinter(std::ostream& Out) : FOut(Out) {}

    void Rectangle(int X1, int Y1, int X2, int Y2, const TPen& Pen, const TBrush& Brush) override;
    void Line(TPoint From, TPoint To, const TPen& Pen) override;
    void Text(int X, int Y, const std::string& Text, const TFont& Font) override;

private:
    std::ostream& FOut;
};
