// SPDX-License-Identifier: MIT
// bench_minimal_qt: the least a Qt Widgets program does to show what the program shows at start,
// the yardstick of program_bench.sh. A 278 x 302 window called "Minimal " at 167, 44 shows a
// 270 x 275 white image with one line of black text, drawn once before the window is shown and
// stretched over the client area without smoothing. A left click repaints the window, so that
// the time from a click to the screen has a yardstick too.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TMinimalWindow : public QWidget {
public:
    TMinimalWindow() : FImage(270, 275, QImage::Format_RGB32)
    {
        FImage.fill(Qt::white);
        QPainter Painter(&FImage);
        Painter.setPen(Qt::black);
        Painter.drawText(QRect(100, 100, 170, 175), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Click on me!"));
        Painter.end();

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
        Painter.drawImage(rect(), FImage);
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (Event->button() == Qt::LeftButton) update();
    }

private:
    QImage FImage;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication Application(argc, argv);
    TMinimalWindow Window;
    Window.show();
    return QApplication::exec();
}
