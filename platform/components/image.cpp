#include "components/image.h"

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
    FBitmap->SetSize(Width(), Height());
    Invalidate();
}
