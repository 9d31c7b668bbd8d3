// SPDX-License-Identifier: MIT
#include "qt/window_driver.h"

#include "qt/qimage_conversion.h"
#include "system/exceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <string>

namespace {

// How long the window system may take to deliver what a step asked for.
constexpr int EventTimeoutMs = 5000;

// Runs the event loop until Done holds or EventTimeoutMs have passed; true when it holds. What
// already holds runs no events: a window that has its size at once is not painted first.
template <class TCondition>
bool WaitFor(const TCondition& Done)
{
    const QDeadlineTimer Deadline(EventTimeoutMs);
    while (!Done()) {
        if (Deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What is still to come arrives from the window system's connection.
        if (!Done()) QThread::msleep(1);
    }
    return true;
}

// A press or release of the left button at Position in Window, as the window system reports it,
// and then what it posted (a repaint).
void SendLeftButton(QWindow& Window, QEvent::Type Type, const QPointF& Position)
{
    const Qt::MouseButtons Held = Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent Event(Type, Position, Position, Window.mapToGlobal(Position), Qt::LeftButton, Held, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window, &Event);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

void TWindowDriver::Show(const TForm& Form)
{
    QWidget& Window = FWindowSystem.FormWindow(Form);
    FWindowSystem.Show(Form);
    if (!WaitFor([&] { return Window.windowHandle() && Window.windowHandle()->isExposed(); }))
        throw Exception("The window of " + Form.Name() + " was not shown");
}

void TWindowDriver::Click(const TControl& Control)
{
    const QWidget& Widget = FWindowSystem.ControlWidget(Control);
    QWindow* const Window = Widget.window()->windowHandle();
    if (!Window) throw Exception("The control " + Control.Name() + " has no window on screen");
    // Delivered to the top-level window as the window system would, so that Qt routes it to the
    // widget under the pointer; both are handled before Click returns.
    const QPointF Centre = Widget.mapTo(Widget.window(), Widget.rect().center());
    SendLeftButton(*Window, QEvent::MouseButtonPress, Centre);
    SendLeftButton(*Window, QEvent::MouseButtonRelease, Centre);
}

void TWindowDriver::ResizeClient(const TForm& Form, int Width, int Height)
{
    QWidget& Window = FWindowSystem.FormWindow(Form);
    const auto Refused = [&](const std::string& Why) {
        return Exception("The window system cannot give a client area of " + std::to_string(Width) + " x " +
                         std::to_string(Height) + " pixels" + Why);
    };
    // Qt keeps a widget within its limits without a word; waiting for the size would be in vain.
    const QSize Least = Window.minimumSize();
    const QSize Most = Window.maximumSize();
    if (Width > Most.width() || Height > Most.height())
        throw Refused(": at most " + std::to_string(Most.width()) + " x " + std::to_string(Most.height()));
    if (Width < Least.width() || Height < Least.height())
        throw Refused(": at least " + std::to_string(Least.width()) + " x " + std::to_string(Least.height()));
    Window.resize(Width, Height);
    const bool Heard = WaitFor([&] { return Form.ClientWidth() == Width && Form.ClientHeight() == Height; });
    if (!Heard) throw Refused("");
}

TBitmap TWindowDriver::View(const TForm& Form) const
{
    QWidget& Window = FWindowSystem.FormWindow(Form);
    // Larger than any bitmap: refused before Qt paints gigabytes of it.
    if (static_cast<std::uint64_t>(Window.width()) * static_cast<std::uint64_t>(Window.height()) > TBitmap::MaxPixels)
        throw EOutOfMemory();
    const QImage Image = Window.grab().toImage();
    // Qt gives a null image when it cannot hold the pixels.
    if (Image.isNull() && !Window.size().isEmpty()) throw EOutOfMemory();
    return BitmapFromQImage(Image);
}
