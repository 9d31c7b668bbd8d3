#include "qt/window_driver.h"

#include "qt/bitmap_image.h"
#include "system/exceptions.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>

namespace {

// How long the window system may take to deliver what a step asked for.
constexpr int EventTimeoutMs = 5000;

} // namespace

void TWindowDriver::Show(const TForm& Form)
{
    QWidget& Window = FWindowSystem.FormWindow(Form);
    FWindowSystem.Show(Form);
    if (!QTest::qWaitForWindowExposed(&Window, EventTimeoutMs))
        throw Exception("The window of " + Form.Name() + " was not shown");
}

void TWindowDriver::Click(const TControl& Control)
{
    const QWidget& Widget = FWindowSystem.ControlWidget(Control);
    QWindow* const Window = Widget.window()->windowHandle();
    if (!Window) throw Exception("The control " + Control.Name() + " has no window on screen");
    // Delivered to the top-level window as the window system would, so that Qt routes it to the
    // widget under the pointer; mouseClick processes the events before it returns.
    const QPoint Centre = Widget.mapTo(Widget.window(), Widget.rect().center());
    QTest::mouseClick(Window, Qt::LeftButton, Qt::NoModifier, Centre);
}

void TWindowDriver::ResizeClient(const TForm& Form, int Width, int Height)
{
    FWindowSystem.FormWindow(Form).resize(Width, Height);
    const bool Heard =
        QTest::qWaitFor([&] { return Form.ClientWidth() == Width && Form.ClientHeight() == Height; }, EventTimeoutMs);
    if (!Heard)
        throw Exception("The client area of " + Form.Name() + " cannot be " + std::to_string(Width) + " x " +
                        std::to_string(Height) + " pixels");
}

TBitmap TWindowDriver::View(const TForm& Form) const
{
    return BitmapFromImage(FWindowSystem.FormWindow(Form).grab().toImage());
}
