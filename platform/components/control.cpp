// SPDX-License-Identifier: MIT
#include "components/control.h"

#include <utility>

// Each setter first compares with the stored value, so setting the same value again notifies
// nobody. Otherwise the new state is stored before the peer is told, and a control without a peer
// just keeps it.
void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    if (Left == FLeft && Top == FTop && Width == FWidth && Height == FHeight) return;
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
    // The control's own hook runs first, so the peer sees a control that has already adjusted.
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

void TControl::SetAccessibleName(std::string Name)
{
    if (Name == FAccessibleName) return;
    FAccessibleName = std::move(Name);
    if (FPeer) FPeer->AccessibleTextChanged(*this, TAccessibleText::Name);
}

void TControl::SetAccessibleDescription(std::string Description)
{
    if (Description == FAccessibleDescription) return;
    FAccessibleDescription = std::move(Description);
    if (FPeer) FPeer->AccessibleTextChanged(*this, TAccessibleText::Description);
}
