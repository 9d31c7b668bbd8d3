// SPDX-License-Identifier: MIT
// Showing the surface: the image control's widget paints the 270 x 275 surface with the figure
// stretched over a 3840 x 2160 client area into a screen-format image, as it paints into its
// window's backing store; against copying that many pixels once.

#include "bench/figure_host.h"
#include "bench/floors.h"
#include "bench/keep.h"
#include "graphics/stretch.h"
#include "qt/image_widget.h"
#include "qt/qimage_conversion.h"

#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int ScreenWidth = 3840;
constexpr int ScreenHeight = 2160;

// The widget is painted, never clicked; were it clicked, the handler would run as it is.
class TDirectClient : public TWindowSystemClient {
public:
    void HandleEvent(const TNotifyEvent& Handler, TObject* Sender) override { Handler(Sender); }
    void WriteErrorLine(const std::string& Text) override { std::cerr << Text << '\n'; }
};

void Show(benchmark::State& State)
{
    TFigureHost Host(270, 275);
    Host.Image.Stretch = true; // as the program's form sets it
    Host.Click();
    QWidget Window;
    Window.resize(ScreenWidth, ScreenHeight);
    TDirectClient Client;
    TImageWidget Widget(Host.Image, Window, Client);
    Widget.setGeometry(0, 0, ScreenWidth, ScreenHeight);
    QImage Screen(ScreenWidth, ScreenHeight, QImage::Format_RGB32);

    // A benchmark of a paint that shows the wrong pixels would measure nothing.
    Widget.render(&Screen, QPoint(), QRegion(), QWidget::RenderFlags());
    if (BitmapFromQImage(Screen) != Stretched(*Host.Image.Picture(), ScreenWidth, ScreenHeight)) {
        State.SkipWithError("the widget does not show the stretched surface");
        return;
    }
    for ([[maybe_unused]] auto _ : State) {
        Widget.render(&Screen, QPoint(), QRegion(), QWidget::RenderFlags());
        Keep(Screen.constBits());
        benchmark::ClobberMemory();
    }
}

void Copy(benchmark::State& State)
{
    const std::size_t Count = std::size_t{ScreenWidth} * ScreenHeight;
    const std::vector<TPixel> From(Count, 0xFFFFFFFFu);
    std::vector<TPixel> To(Count);
    for ([[maybe_unused]] auto _ : State) {
        CopyFloor(From.data(), To.data(), Count);
        Keep(To.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(Show)->Name("Show/3840x2160")->Unit(benchmark::kMicrosecond);
BENCHMARK(Copy)->Name("Copy/3840x2160")->Unit(benchmark::kMicrosecond);
