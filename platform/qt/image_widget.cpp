#include "qt/image_widget.h"

#include "components/image.h"
#include "graphics/stretch.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

namespace {

// For each of DestSize destination indices, the source index it shows, by StretchDraw's own rule,
// so the widget shows exactly what Stretched() makes without a copy of the picture at its size.
std::vector<int> SourceIndices(int SourceSize, int DestSize)
{
    std::vector<int> Result(static_cast<std::size_t>(DestSize));
    for (int I = 0; I < DestSize; ++I)
        Result[static_cast<std::size_t>(I)] = StretchSourceIndex(I, SourceSize, DestSize);
    return Result;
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
    const QRect Area = Event->rect() & rect();
    const TBitmap* const Picture = FImage.Picture();
    if (!Picture || Picture->Width() == 0 || Picture->Height() == 0) {
        Painter.fillRect(Area, parentWidget()->palette().color(QPalette::Window));
        return;
    }
    if (Area.isEmpty()) return;

    const std::vector<int> Columns = SourceIndices(Picture->Width(), width());
    const std::vector<int> Rows = SourceIndices(Picture->Height(), height());
    // One destination row at a time, in the surface's pixel format; a repeated source row is
    // gathered once.
    std::vector<TPixel> Line(static_cast<std::size_t>(Area.width()));
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        const int SourceRow = Rows[static_cast<std::size_t>(Y)];
        if (Y == Area.top() || SourceRow != Rows[static_cast<std::size_t>(Y - 1)]) {
            const TPixel* const Source = Picture->ScanLine(SourceRow);
            for (int X = 0; X < Area.width(); ++X)
                Line[static_cast<std::size_t>(X)] = Source[Columns[static_cast<std::size_t>(Area.left() + X)]];
        }
        // Wraps the line without copying it; a new image each row, so no cache keeps an old one.
        const QImage LineImage(reinterpret_cast<const uchar*>(Line.data()), Area.width(), 1,
                               Area.width() * static_cast<int>(sizeof(TPixel)), QImage::Format_RGB32);
        Painter.drawImage(Area.left(), Y, LineImage);
    }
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
