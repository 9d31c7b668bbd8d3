// SPDX-License-Identifier: MIT
#pragma once
// The widget of an image control. With the control's Stretch it shows the picture stretched over
// its whole area without smoothing, by StretchDraw's rule: source rows and columns are repeated or
// dropped, pixels copied as they are; without, the picture at its own size from the top left.
// Every device pixel of a screen with any device pixel ratio shows the surface pixel its logical
// pixel stands for (see device_pixels.h). What the picture leaves, and all of the widget before
// the picture exists, shows its parent's colour. A left press and release inside it clicks the
// control; the click's handler runs under the window system's client, the application object, which reports its
// error and carries on.

#include "application/window_system.h"
#include "components/click_tracker.h"

#include <QWidget>

class TImage;

class TImageWidget : public QWidget {
public:
    TImageWidget(TImage& Image, QWidget& Parent, TWindowSystemClient& Client);

    const TImage& Control() const { return FImage; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    // Qt reports the second press of a double click here instead of as a press.
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool Inside(const QMouseEvent& Event) const;

    TImage& FImage;
    TWindowSystemClient& FClient;
    TClickTracker FClicks;
};
