// SPDX-License-Identifier: MIT
// One click's figure (clearing, axes, sides, labels) at a client size, against filling a surface
// of that size once.

#include "bench/figure_host.h"
#include "bench/floors.h"
#include "bench/keep.h"

#include <benchmark/benchmark.h>

namespace {

void Click(benchmark::State& State, int Width, int Height)
{
    TFigureHost Host(Width, Height);
    // The first click gives the surface the image's size and renders the letters' glyphs; every
    // later click finds both ready.
    Host.Click();
    for ([[maybe_unused]] auto _ : State) {
        Host.Click();
        Keep(Host.Image.Picture());
        benchmark::ClobberMemory();
    }
}

void Fill(benchmark::State& State, int Width, int Height)
{
    TBitmap Surface(Width, Height);
    for ([[maybe_unused]] auto _ : State) {
        FillFloor(Surface, 0xFFFFFFFFu);
        Keep(Surface.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_CAPTURE(Click, 270x275, 270, 275)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fill, 270x275, 270, 275)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Click, 3840x2160, 3840, 2160)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fill, 3840x2160, 3840, 2160)->Unit(benchmark::kMicrosecond);
