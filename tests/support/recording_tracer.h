// SPDX-License-Identifier: MIT
#pragma once
// Records the canvas's drawing calls as text lines, for tests that check what was drawn.

#include "canvas/canvas.h"

#include <sstream>
#include <string>
#include <vector>

// Each override flattens its arguments to plain values and hands them to one formatter, which
// appends a space-separated line to a shared list, so the list keeps call order.
class TRecordingTracer : public TCanvasTracer {
public:
    std::vector<std::string> Calls;

    void Rectangle(int X1, int Y1, int X2, int Y2, const TPen& Pen, const TBrush& Brush) override
    {
        Add("rectangle", X1, Y1, X2, Y2, Pen.Color, Pen.Width, Brush.Color);
    }
    void Line(TPoint From, TPoint To, const TPen& Pen) override
    {
        Add("line", From.X, From.Y, To.X, To.Y, Pen.Color, Pen.Width);
    }
    void Text(int X, int Y, const std::string& Text, const TFont& Font) override
    {
        // The text goes in unquoted ahead of the numbers: "A 1" drawn at 5, 6 gives a line
        // starting "text A 1 5 6".
        Add("text " + Text, X, Y, Font.Color, Font.Height);
    }

private:
    template <class... T>
    void Add(const std::string& Kind, const T&... Values)
    {
        std::ostringstream Line;
        Line << Kind;
        ((Line << ' ' << Values), ...);
        Calls.push_back(Line.str());
    }
};
