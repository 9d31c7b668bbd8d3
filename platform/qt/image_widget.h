#pragma once
// The widget of an image control. It shows the control's picture stretched over its whole area
// without smoothing, as StretchDraw does: source rows and columns are repeated or dropped, pixels
// copied as they are. Before the picture exists it shows its parent's colour. A left press and
// release inside it clicks the control; the click's handler runs under the window system's client,
// the application object, which reports its error and carries on.

#include "components/click_tracker.h"
#include "application/window_system.h"

#include <QWidget>

class TImage;

class TImageWidget : public QWidget {
public:
    TImageWidget(TImage& Image, QWidget& Parent, TWindowSystemClient& Client);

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
