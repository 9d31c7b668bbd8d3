// SPDX-License-Identifier: MIT
#include "components/image.h"

#include "system/exceptions.h"

TCanvas& TImage::Canvas()
{
    if (!FCanvas) {
        auto Bitmap = std::make_unique<TBitmap>(Width(), Height());
        auto Canvas = std::make_unique<TCanvas>(*Bitmap);
        Canvas->OnChange = [this] { Invalidate(); };
        Canvas->Tracer = DefaultCanvasTracer;
        FBitmap = std::move(Bitmap);
        FCanvas = std::move(Canvas);
    }
    return *FCanvas;
}

void TImage::FitPictureToControl()
{
    Canvas();
    if (FBitmap->Width() == Width() && FBitmap->Height() == Height()) return;
    try {
        FBitmap->SetSize(Width(), Height());
    } catch (const EOutOfMemory&) {
        // Following the control is this program's own addition to the image control, whose
        // picture otherwise keeps its size and clips what is drawn on it. A size the picture
        // cannot take leaves it as such a picture: no error for the handler that draws.
        return;
    }
    Invalidate();
}
