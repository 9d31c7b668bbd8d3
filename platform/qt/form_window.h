// SPDX-License-Identifier: MIT
#pragma once
// The top-level window of a form. Its client area is the form's client area: every change of
// its size is reported to the form, which realigns its controls.

#include <QMouseEvent>
#include <QSize>
#include <QWidget>

class TForm;

class TFormWindow : public QWidget {
public:
    // A hidden, sizeable window with the usual frame buttons, the form's caption and colour, its
    // frame at the form's Left and Top, or, where the frame would not fit on the screen there,
    // moved left and up just enough (PlacedWithin): a window never starts off the screen. Until the frame's margins are
    // known the client area takes the form's whole outer size; once they are, the client shrinks by them so that the
    // frame gets the outer size.
    explicit TFormWindow(TForm& Form);

    TForm& Form() const { return FForm; }
    // Closing the main window ends the event loop.
    void SetMain(bool Main) { FMain = Main; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // Another client destroyed the window (an X client's XDestroyWindow, as xdotool windowclose
    // does): Qt would keep a window object without a window, and the program would run on without
    // one. The window is let go as a closed one, and the main window's ends the event loop, as
    // a close does.
    bool nativeEvent(const QByteArray& EventType, void* Message, qintptr* Result) override;
    // Qt 6.8 finds no control one pixel wide or high under the pointer and gives its presses and
    // releases to the window itself: they go on to the control whose pixels they are on.
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void FitFrame();
    // Sends Event on to the control on whose pixel it is; false where it is on none.
    bool PassToControl(QMouseEvent& Event);

    TForm& FForm;
    const QSize FOuterSize;
    bool FFrameFitted = false;
    bool FMain = false;
};
