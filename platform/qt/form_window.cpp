// SPDX-License-Identifier: MIT
#include "qt/form_window.h"

#include "components/form.h"
#include "graphics/colors.h"
#include "graphics/geometry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>

#include <xcb/xcb.h>

#include <cmath>

namespace {

constexpr Qt::WindowFlags SizeableFrame = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

QColor ToQColor(TColor Color)
{
    const TRGBParts Parts = ColorToParts(Color);
    return QColor(Parts.Red, Parts.Green, Parts.Blue);
}

} // namespace

TFormWindow::TFormWindow(TForm& Form)
    : QWidget(nullptr, SizeableFrame), FForm(Form), FOuterSize(Form.Width(), Form.Height())
{
    setWindowTitle(QString::fromStdString(Form.Caption));
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, ToQColor(Form.Color));
    setPalette(Palette);
    setAutoFillBackground(true);
    // A window's position is that of its frame: the form's, where the frame fits on the screen.
    TPoint Place{Form.Left(), Form.Top()};
    if (const QScreen* const Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        Place = PlacedWithin({Form.Left(), Form.Top(), Form.Left() + Form.Width(), Form.Top() + Form.Height()},
                             {Area.left(), Area.top(), Area.left() + Area.width(), Area.top() + Area.height()});
    }
    move(Place.X, Place.Y);
    resize(FOuterSize);
}

void TFormWindow::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    FForm.SetClientSize(width(), height());
    FitFrame();
}

void TFormWindow::moveEvent(QMoveEvent* Event)
{
    QWidget::moveEvent(Event);
    FitFrame();
}

void TFormWindow::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    FitFrame();
}

void TFormWindow::closeEvent(QCloseEvent* Event)
{
    QWidget::closeEvent(Event);
    if (FMain && Event->isAccepted()) QCoreApplication::quit();
}

bool TFormWindow::nativeEvent(const QByteArray& EventType, void* Message, qintptr* Result)
{
    if (EventType == "xcb_generic_event_t") {
        const auto* const Event = static_cast<const xcb_generic_event_t*>(Message);
        // The top bit tells an event another client sent; a destruction is the server's own.
        if ((Event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(Event)->window == winId()) {
            // Qt's state of the window goes, the window itself is gone already.
            hide();
            destroy(false, false);
            if (FMain) QCoreApplication::quit();
            return true;
        }
    }
    return QWidget::nativeEvent(EventType, Message, Result);
}

void TFormWindow::FitFrame()
{
    // A window manager tells the frame's margins only once it has framed the window, some time
    // after it was shown. Without one there may be no frame: the margins stay 0 and the client
    // keeps the whole outer size.
    if (FFrameFitted) return;
    const QSize Margins = frameGeometry().size() - size();
    if (Margins.width() == 0 && Margins.height() == 0) return;
    FFrameFitted = true;
    // A client size set since creation is the program's own choice: keep it.
    if (size() == FOuterSize) resize(FOuterSize - Margins);
}

void TFormWindow::mousePressEvent(QMouseEvent* Event)
{
    if (!PassToControl(*Event)) QWidget::mousePressEvent(Event);
}

void TFormWindow::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (!PassToControl(*Event)) QWidget::mouseDoubleClickEvent(Event);
}

void TFormWindow::mouseReleaseEvent(QMouseEvent* Event)
{
    if (!PassToControl(*Event)) QWidget::mouseReleaseEvent(Event);
}

bool TFormWindow::PassToControl(QMouseEvent& Event)
{
    // Pixel column X covers X <= x < X + 1; the topmost control first, as Qt looks.
    const QPoint Pixel(static_cast<int>(std::floor(Event.position().x())),
                       static_cast<int>(std::floor(Event.position().y())));
    const QObjectList& Children = children();
    for (auto Child = Children.rbegin(); Child != Children.rend(); ++Child) {
        QWidget* const Control = qobject_cast<QWidget*>(*Child);
        if (!Control || Control->isWindow() || Control->isHidden() || !Control->geometry().contains(Pixel)) continue;
        const QPointF Position = Event.position() - QPointF(Control->pos());
        QMouseEvent Passed(Event.type(), Position, Position, Event.globalPosition(), Event.button(), Event.buttons(),
                           Event.modifiers(), Event.pointingDevice());
        QCoreApplication::sendEvent(Control, &Passed);
        Event.setAccepted(Passed.isAccepted());
        return true;
    }
    return false;
}
