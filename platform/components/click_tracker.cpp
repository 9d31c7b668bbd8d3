// SPDX-License-Identifier: MIT
#include "components/click_tracker.h"

// A left press inside that is not a double click arms the tracker; the next left release, inside
// or not, disarms it.
void TClickTracker::Press(TMouseButton Button, bool DoubleClick, bool Inside)
{
    if (Button != TMouseButton::Left) return;
    FArmed = Inside && !DoubleClick;
}

bool TClickTracker::Release(TMouseButton Button, bool Inside)
{
    if (Button != TMouseButton::Left) return false;
    const bool Clicked = FArmed && Inside;
    FArmed = false;
    return Clicked;
}
