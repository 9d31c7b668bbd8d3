// SPDX-License-Identifier: MIT
// bench_minimal_qt: the least a Qt Widgets program does to show what the program shows at start,
// the yardstick of program_bench.sh. A 278 x 302 window called "Minimal " at 167, 44 paints its
// client area white with one line of black text, Qt's own, straight onto the window: no image
// drawn first and none stretched, which would be work of its own that the program is not held to.
// A left click repaints the window, so that the time from a click to the screen has a yardstick
// too.

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TMinimalWindow : public QWidget {
public:
    TMinimalWindow()
    {
        setWindowTitle(QStringLiteral("Minimal "));
        // Every pixel is painted, so Qt need not erase first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        move(167, 44);
        resize(278, 302);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        Painter.fillRect(rect(), Qt::white);
        Painter.setPen(Qt::black);
        Painter.drawText(QRect(100, 100, 170, 175), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Click on me!"));
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (Event->button() == Qt::LeftButton) update();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication Application(argc, argv);
    TMinimalWindow Window;
    Window.show();
    return QApplication::exec();
}
