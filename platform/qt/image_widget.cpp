// SPDX-License-Identifier: MIT
#include "qt/image_widget.h"

#include "components/image.h"
#include "graphics/stretch.h"
#include "qt/device_pixels.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Device pixels gathered at a time, on the stack: a paint allocates no memory of its own.
constexpr int ChunkPixels = 4096;

// One axis of the picture's paint: device pixel -> logical pixel of the widget -> surface index,
// by the device pixels' edges and the stretch rule.
struct TPaintAxis {
    TDeviceAxis Device;
    TStretchMap Stretch;
    int SurfaceIndex(int DevicePixel) const { return Stretch[Device.LogicalIndex(DevicePixel)]; }
};

TRect ToRect(const QRect& Rect)
{
    return {Rect.left(), Rect.top(), std::int64_t{Rect.left()} + Rect.width(),
            std::int64_t{Rect.top()} + Rect.height()};
}

// Rect lies inside a widget or its device pixels, well within the int range.
QRect ToQRect(const TRect& Rect)
{
    return QRect(static_cast<int>(Rect.Left), static_cast<int>(Rect.Top), static_cast<int>(Rect.Width()),
                 static_cast<int>(Rect.Height()));
}

// Paints the part Visible (logical pixels of the widget) of the picture shown over Shown
// (logical, from the widget's top left), in device pixels: each takes the colour of the surface
// pixel it stands for, whatever the device pixel ratio.
void PaintPicture(QPainter& Painter, const TBitmap& Picture, const TRect& Shown, const TRect& Visible, bool Stretch)
{
    const QTransform ToDevice = Painter.deviceTransform();
    const double Ratio = ToDevice.m11(); // Qt scales both axes alike
    const QPoint Origin(qRound(ToDevice.dx()), qRound(ToDevice.dy()));
    const auto ShownWidth = static_cast<int>(Shown.Width()), ShownHeight = static_cast<int>(Shown.Height());
    // Unstretched, the shown part is the picture's own pixels one to one.
    const TPaintAxis Columns{TDeviceAxis(ShownWidth, Ratio),
                             TStretchMap(Stretch ? Picture.Width() : ShownWidth, ShownWidth)};
    const TPaintAxis Rows{TDeviceAxis(ShownHeight, Ratio),
                          TStretchMap(Stretch ? Picture.Height() : ShownHeight, ShownHeight)};
    // Every device pixel the area touches, inside the picture's device pixels.
    const QRect Touched = ToDevice.mapRect(QRectF(ToQRect(Visible))).toAlignedRect().translated(-Origin);
    const TRect Device = Intersection(ToRect(Touched), {0, 0, Columns.Device.DeviceSize(), Rows.Device.DeviceSize()});
    if (Device.Empty()) return;
    // From here on one unit is one device pixel, from the widget's first device pixel on.
    Painter.setWorldTransform(QTransform::fromTranslate(Origin.x(), Origin.y()) * ToDevice.inverted());

    int SourceColumns[ChunkPixels];
    TPixel Line[ChunkPixels];
    const auto Right = static_cast<int>(Device.Right), Bottom = static_cast<int>(Device.Bottom);
    for (auto Left = static_cast<int>(Device.Left); Left < Right; Left += ChunkPixels) {
        const int Count = std::min(ChunkPixels, Right - Left);
        for (int X = 0; X < Count; ++X)
            SourceColumns[X] = Columns.SurfaceIndex(Left + X);
        for (auto Y = static_cast<int>(Device.Top); Y < Bottom;) {
            // The device rows that show one surface row are painted from one gathered line.
            const int SourceRow = Rows.SurfaceIndex(Y);
            GatherRow(Picture.ScanLine(SourceRow), SourceColumns, Count, Line);
            // Wraps the line without copying it; a new image for each gathered line, so no
            // cache keeps an old one.
            const QImage LineImage(reinterpret_cast<const uchar*>(Line), Count, 1,
                                   Count * static_cast<int>(sizeof(TPixel)), QImage::Format_RGB32);
            do {
                Painter.drawImage(QPoint(Left, Y), LineImage);
                ++Y;
            } while (Y < Bottom && Rows.SurfaceIndex(Y) == SourceRow);
        }
    }
}

TMouseButton ButtonOf(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    case Qt::MiddleButton:
        return TMouseButton::Middle;
    default:
        return TMouseButton::Other;
    }
}

} // namespace

TImageWidget::TImageWidget(TImage& Image, QWidget& Parent, TWindowSystemClient& Client)
    : QWidget(&Parent), FImage(Image), FClient(Client)
{
    // Every pixel of the area is painted, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageWidget::paintEvent(QPaintEvent* Event)
{
    // No smooth transform: on a screen of several device pixels per pixel each pixel of the view
    // becomes a block of its one colour.
    QPainter Painter(this);
    // A window too large for the memory of its backing store has nothing to paint on.
    if (!Painter.isActive()) return;
    const TRect Widget{0, 0, width(), height()};
    const TRect Area = Intersection(ToRect(Event->rect()), Widget);
    if (Area.Empty()) return;

    // The logical pixels that show the picture: the whole widget when it stretches the picture,
    // else the picture's own size from the top left; the rest shows the parent's colour.
    const TBitmap* const Picture = FImage.Picture();
    TRect Shown;
    if (Picture && Picture->Width() > 0 && Picture->Height() > 0)
        Shown = FImage.Stretch ? Widget : Intersection(Picture->BoundsRect(), Widget);
    const QColor Background = parentWidget()->palette().color(QPalette::Window);
    const TRect RightOfIt{Shown.Right, 0, Widget.Right, Widget.Bottom};
    const TRect BelowIt{0, Shown.Bottom, Shown.Right, Widget.Bottom};
    for (const TRect& Empty : {Intersection(RightOfIt, Area), Intersection(BelowIt, Area)})
        if (!Empty.Empty()) Painter.fillRect(ToQRect(Empty), Background);
    if (!Shown.Empty()) PaintPicture(Painter, *Picture, Shown, Intersection(Shown, Area), FImage.Stretch);
}

void TImageWidget::mousePressEvent(QMouseEvent* Event)
{
    FClicks.Press(ButtonOf(Event->button()), false, Inside(*Event));
}

void TImageWidget::mouseDoubleClickEvent(QMouseEvent* Event)
{
    FClicks.Press(ButtonOf(Event->button()), true, Inside(*Event));
}

void TImageWidget::mouseReleaseEvent(QMouseEvent* Event)
{
    if (FClicks.Release(ButtonOf(Event->button()), Inside(*Event)))
        FClient.HandleEvent([this](TObject*) { FImage.Click(); }, &FImage);
}

bool TImageWidget::Inside(const QMouseEvent& Event) const
{
    // Positions are fractional: pixel column X covers X <= x < X + 1.
    const QPointF Position = Event.position();
    return Position.x() >= 0 && Position.y() >= 0 && Position.x() < width() && Position.y() < height();
}
