// SPDX-License-Identifier: MIT
#pragma once
// An image control: shows a bitmap, its picture, over its own area. The first use of Canvas
// creates the picture as a white bitmap of the control's size at that moment.

#include "canvas/canvas.h"
#include "components/control.h"
#include "graphics/bitmap.h"

#include <memory>

// The tracer every image canvas gets when it is created; null for none. Tools that record the
// drawing calls set it before the first canvas is made.
inline TCanvasTracer* DefaultCanvasTracer = nullptr;

class TImage : public TControl {
public:
    TImage() = default;
    std::string ClassName() const override { return "TImage"; }

    // The canvas of the picture; creates the picture on first use. Every drawing call on it
    // asks for a repaint of the control.
    TCanvas& Canvas();

    // The picture, or null before the canvas was first used.
    const TBitmap* Picture() const { return FBitmap.get(); }

    // Gives the picture the control's current size, keeping the pixels both sizes share; new
    // pixels are white. Creates the picture if there is none. A size whose pixels cannot be had
    // (more than the largest bitmap, or no memory for them) leaves the picture as it was.
    void FitPictureToControl();

    // True: the picture is shown stretched over the whole control; false: at its own size from
    // the control's top left, the rest of the control in its parent's colour.
    bool Stretch = false;
    bool AutoSize = false;
    bool Center = false;
    bool Transparent = false;

private:
    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TCanvas> FCanvas;
};
