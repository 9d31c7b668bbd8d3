#include "image_widget.h"

#include "application.h"
#include "device_pixels.h"
#include "image.h"
#include "stretch.h"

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

// Paints the part Visible (logical pixels of the widget) of the picture shown over Shown
// (logical, from the widget's top left), in device pixels: each takes the colour of the surface
// pixel it stands for, whatever the device pixel ratio.
void PaintPicture(QPainter& Painter, const TBitmap& Picture, const QRect& Shown, const QRect& Visible, bool Stretch)
{
    const QTransform ToDevice = Painter.deviceTransform();
    const double Ratio = ToDevice.m11(); // Qt scales both axes alike
    const QPoint Origin(qRound(ToDevice.dx()), qRound(ToDevice.dy()));
    // Unstretched, the shown part is the picture's own pixels one to one.
    const TPaintAxis Columns{TDeviceAxis(Shown.width(), Ratio),
                             TStretchMap(Stretch ? Picture.Width() : Shown.width(), Shown.width())};
    const TPaintAxis Rows{TDeviceAxis(Shown.height(), Ratio),
                          TStretchMap(Stretch ? Picture.Height() : Shown.height(), Shown.height())};
    // Every device pixel the area touches, inside the picture's device pixels.
    const QRect Device = ToDevice.mapRect(QRectF(Visible)).toAlignedRect().translated(-Origin) &
                         QRect(0, 0, Columns.Device.DeviceSize(), Rows.Device.DeviceSize());
    if (Device.isEmpty()) return;
    // From here on one unit is one device pixel, from the widget's first device pixel on.
    Painter.setWorldTransform(QTransform::fromTranslate(Origin.x(), Origin.y()) * ToDevice.inverted());

    int SourceColumns[ChunkPixels];
    TPixel Line[ChunkPixels];
    for (int Left = Device.left(); Left <= Device.right(); Left += ChunkPixels) {
        const int Count = std::min(ChunkPixels, Device.right() + 1 - Left);
        for (int X = 0; X < Count; ++X)
            SourceColumns[X] = Columns.SurfaceIndex(Left + X);
        for (int Y = Device.top(); Y <= Device.bottom();) {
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
            } while (Y <= Device.bottom() && Rows.SurfaceIndex(Y) == SourceRow);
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

TImageWidget::TImageWidget(TImage& Image, QWidget& Parent) : QWidget(&Parent), FImage(Image)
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
    const QRect Area = Event->rect() & rect();
    if (Area.isEmpty()) return;

    // The logical pixels that show the picture: the whole widget when it stretches the picture,
    // else the picture's own size from the top left; the rest shows the parent's colour.
    const TBitmap* const Picture = FImage.Picture();
    QRect Shown;
    if (Picture && Picture->Width() > 0 && Picture->Height() > 0)
        Shown = FImage.Stretch ? rect() : QRect(0, 0, Picture->Width(), Picture->Height()) & rect();
    const QColor Background = parentWidget()->palette().color(QPalette::Window);
    const QRect Right(Shown.width(), 0, width() - Shown.width(), height());
    const QRect Below(0, Shown.height(), Shown.width(), height() - Shown.height());
    for (const QRect& Empty : {Right & Area, Below & Area})
        if (!Empty.isEmpty()) Painter.fillRect(Empty, Background);
    if (!Shown.isEmpty()) PaintPicture(Painter, *Picture, Shown, Shown & Area, FImage.Stretch);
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
        Application->HandleEvent([this](TObject*) { FImage.Click(); }, &FImage);
}

bool TImageWidget::Inside(const QMouseEvent& Event) const
{
    // Positions are fractional: pixel column X covers X <= x < X + 1.
    const QPointF Position = Event.position();
    return Position.x() >= 0 && Position.y() >= 0 && Position.x() < width() && Position.y() < height();
}
