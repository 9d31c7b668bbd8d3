// SPDX-License-Identifier: MIT
#include "canvas/canvas.h"

#include "graphics/line_raster.h"
#include "graphics/pixel_fill.h"
#include "text/face_cache.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Rectangle outline: the border pixels of the covered area stroked with the pen's square stamp
// (see line_raster.h), kept inside the area itself. With width w the outline is therefore
// w - w/2 pixels thick on the left and top and w/2 + 1 on the right and bottom (width 2: one
// and two), and a rectangle never paints outside X1..X2-1, Y1..Y2-1, so one drawn to clear an
// area cannot spill over its neighbours. The interior is what the outline leaves.
//
// LineTo, Rectangle and TextOut report a change even when everything they drew was clipped.

namespace {

// Paints the pixels of Box that lie inside the bitmap.
void FillRect(TBitmap& Bitmap, const TRect& Box, TPixel Pixel)
{
    const TRect Clipped = Intersection(Box, Bitmap.BoundsRect());
    if (Clipped.Empty()) return;
    const auto Width = static_cast<std::size_t>(Clipped.Width());
    // Whole rows lie one after another in memory: one run.
    if (Width == static_cast<std::size_t>(Bitmap.Width())) {
        FillPixels(Bitmap.ScanLine(static_cast<int>(Clipped.Top)), Width * static_cast<std::size_t>(Clipped.Height()),
                   Pixel);
        return;
    }
    TPixel* const Pixels = Bitmap.ScanLine(0);
    const auto Stride = static_cast<std::size_t>(Bitmap.Width());
    TPixel* Row = Pixels + static_cast<std::size_t>(Clipped.Top) * Stride + static_cast<std::size_t>(Clipped.Left);
    if (Width == 1) {
        // A column, a vertical line's: one store a row.
        for (std::int64_t Y = Clipped.Top; Y < Clipped.Bottom; ++Y, Row += Stride)
            *Row = Pixel;
        return;
    }
    if (Width > 8 && Width <= 16) {
        // A text box's rows, a letter wide.
        for (std::int64_t Y = Clipped.Top; Y < Clipped.Bottom; ++Y, Row += Stride)
            FillMediumPixelRun(Row, Width, Pixel);
        return;
    }
    for (std::int64_t Y = Clipped.Top; Y < Clipped.Bottom; ++Y, Row += Stride)
        FillPixels(Row, Width, Pixel);
}

// The pixels Left..Right, Top..Bottom, edges included.
TRect Inclusive(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom)
{
    return {Left, Top, Right + 1, Bottom + 1};
}

// Paints the pixels of a line that lie in Clip, a part of the bitmap.
void PaintRows(TBitmap& Bitmap, const TLineRaster& Line, const TRect& Clip, TPixel Pixel)
{
    // Kept in locals: a pixel store may alias the bitmap's int fields, never these.
    TPixel* const Pixels = Bitmap.ScanLine(0);
    const std::int64_t Width = Bitmap.Width();
    const std::int64_t ClipLeft = Clip.Left, ClipRight = Clip.Right;
    if (ClipLeft == Line.Left() && ClipRight == Line.Right() + 1) {
        // Every span lies inside the clip's columns.
        Line.ForEachRow(Clip.Top, Clip.Bottom - 1, [&](std::int64_t Y, TLineRaster::TSpan Span) {
            FillPixels(Pixels + Y * Width + Span.Left, static_cast<std::size_t>(Span.Right + 1 - Span.Left), Pixel);
        });
        return;
    }
    Line.ForEachRow(Clip.Top, Clip.Bottom - 1, [&](std::int64_t Y, TLineRaster::TSpan Span) {
        const std::int64_t Left = std::max(Span.Left, ClipLeft);
        const std::int64_t Right = std::min(Span.Right + 1, ClipRight);
        if (Left < Right) FillPixels(Pixels + Y * Width + Left, static_cast<std::size_t>(Right - Left), Pixel);
    });
}

int Saturated(std::int64_t Value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    const TPoint To{X, Y};
    if (Tracer) Tracer->Line(FPenPos, To, Pen);

    const TLineRaster Line(FPenPos, To, Pen.Width);
    if (!Line.Empty()) {
        const TPixel Pixel = ColorToPixel(Pen.Color);
        const TRect Box = Inclusive(Line.Left(), Line.Top(), Line.Right(), Line.Bottom());
        if (Line.Straight()) {
            FillRect(FBitmap, Box, Pixel);
        } else {
            const TRect Clip = Intersection(Box, FBitmap.BoundsRect());
            if (!Clip.Empty()) PaintRows(FBitmap, Line, Clip, Pixel);
        }
    }
    FPenPos = To;
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    if (Tracer) Tracer->Rectangle(X1, Y1, X2, Y2, Pen, Brush);

    // The covered area, inclusive.
    const std::int64_t Left = std::min(X1, X2), Right = std::int64_t{std::max(X1, X2)} - 1;
    const std::int64_t Top = std::min(Y1, Y2), Bottom = std::int64_t{std::max(Y1, Y2)} - 1;
    if (Left <= Right && Top <= Bottom) {
        const std::int64_t Width = std::max(Pen.Width, 1);
        const std::int64_t Near = Width - Width / 2; // outline thickness left and top
        const std::int64_t Far = Width / 2 + 1;      // and right and bottom
        const std::int64_t InnerLeft = Left + Near, InnerRight = Right - Far;
        const std::int64_t InnerTop = Top + Near, InnerBottom = Bottom - Far;
        const TPixel PenPixel = ColorToPixel(Pen.Color);
        const TPixel BrushPixel = ColorToPixel(Brush.Color);

        if (PenPixel == BrushPixel) {
            // Outline and interior together cover the area: in one colour, one box.
            FillRect(FBitmap, Inclusive(Left, Top, Right, Bottom), PenPixel);
        } else {
            if (InnerLeft <= InnerRight && InnerTop <= InnerBottom)
                FillRect(FBitmap, Inclusive(InnerLeft, InnerTop, InnerRight, InnerBottom), BrushPixel);
            FillRect(FBitmap, Inclusive(Left, Top, Right, std::min(InnerTop - 1, Bottom)), PenPixel);
            FillRect(FBitmap, Inclusive(Left, std::max(InnerBottom + 1, Top), Right, Bottom), PenPixel);
            FillRect(FBitmap, Inclusive(Left, InnerTop, std::min(InnerLeft - 1, Right), InnerBottom), PenPixel);
            FillRect(FBitmap, Inclusive(std::max(InnerRight + 1, Left), InnerTop, Right, InnerBottom), PenPixel);
        }
    }
    Changed();
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    if (Tracer) Tracer->Text(X, Y, Text, Font);

    const TFontFace& Face = ResolveFontFace(Font);
    const std::int64_t Width = Face.TextWidth(Text);
    // The text's box, the same DrawText keeps the glyphs in.
    FillRect(FBitmap, {X, Y, X + Width, std::int64_t{Y} + Face.CellHeight()}, ColorToPixel(Brush.Color));
    Face.DrawText(FBitmap, X, Y, Text, ColorToPixel(Font.Color));
    // A text that ends past the largest column leaves the pen there.
    FPenPos = {Saturated(X + Width), Y};
    Changed();
}

int TCanvas::TextWidth(const std::string& Text) const
{
    return ResolveFontFace(Font).TextWidth(Text);
}

int TCanvas::TextHeight(const std::string&) const
{
    return ResolveFontFace(Font).CellHeight();
}

void TCanvas::Changed()
{
    if (OnChange) OnChange();
}
