// SPDX-License-Identifier: MIT
#include "components/control.h"

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    if (Left == FLeft && Top == FTop && Width == FWidth && Height == FHeight) return;
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
    BoundsChanged();
    if (FPeer) FPeer->BoundsChanged(*this);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::Invalidate()
{
    if (FPeer) FPeer->Invalidate(*this);
}
