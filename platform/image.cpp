#include "image.h"

#include "exceptions.h"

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
        // Following the control is this image's own addition: an image's picture keeps its size,
        // and drawing into it clips. A size it cannot take is no error of the drawing.
        return;
    }
    Invalidate();
}
