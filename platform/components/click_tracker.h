// SPDX-License-Identifier: MIT
#pragma once
// When a control is clicked: a left press inside it and the release of that button inside it.
// The second press of a double click is no click (double clicks have no handler), so a double
// click clicks once. Other buttons never click.

enum class TMouseButton { Left, Right, Middle, Other };

class TClickTracker {
public:
    // A press; DoubleClick says the window system reported it as the second press of a pair.
    void Press(TMouseButton Button, bool DoubleClick, bool Inside);
    // A release; true when it completes a click.
    bool Release(TMouseButton Button, bool Inside);

private:
    bool FArmed = false;
};
