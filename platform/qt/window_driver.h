// SPDX-License-Identifier: MIT
#pragma once
// Drives the real windows of forms as a person would, through the window system's event route,
// for tools and tests that run without one: shows a window, clicks a control, resizes a client
// area, and captures what a client area shows.

#include "components/form.h"
#include "graphics/bitmap.h"
#include "qt/qt_window_system.h"

class TWindowDriver {
public:
    explicit TWindowDriver(TQtWindowSystem& WindowSystem) : FWindowSystem(WindowSystem) {}

    // Shows the form's window and waits until it is exposed.
    void Show(const TForm& Form);
    // A left press and release at the control's centre; returns once both have been handled.
    void Click(const TControl& Control);
    // Gives the form's client area Width x Height pixels and waits until the form has heard of
    // it. Exception naming the size when the window system keeps another size; at once when the
    // size is beyond the window's limits.
    void ResizeClient(const TForm& Form, int Width, int Height);
    // What the form's client area shows, as its widgets paint it now. EOutOfMemory when it is
    // larger than a bitmap can be, or Qt cannot hold it.
    TBitmap View(const TForm& Form) const;

private:
    TQtWindowSystem& FWindowSystem;
};
