// SPDX-License-Identifier: MIT
// The greeting: the first text on a new canvas, reported on its own. Once with the face already
// prepared, as every canvas but the process's first finds it, and once as the first canvas of a
// process meets it: fontconfig's configuration loaded, the face chosen, opened and sized, the
// glyphs rendered.

#include "bench/keep.h"
#include "components/image.h"
#include "text/fontconfig_lookup.h"
#include "text/freetype_library.h"
#include "text/mono_font_face.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* Greeting = "Click on me!";

void GreetingOnNewCanvas(benchmark::State& State)
{
    {
        // Prepares the face in the process-wide cache, as the program's first greeting does.
        TImage First;
        First.SetBounds(0, 0, 270, 275);
        First.Canvas().TextOut(100, 100, Greeting);
    }
    for ([[maybe_unused]] auto _ : State) {
        TImage Image;
        Image.SetBounds(0, 0, 270, 275);
        Image.Canvas().TextOut(100, 100, Greeting);
        Keep(Image.Picture()->ScanLine(0));
        benchmark::ClobberMemory();
    }
}

void GreetingFirstInProcess(benchmark::State& State)
{
    const TFont Font;
    for ([[maybe_unused]] auto _ : State) {
        // What the face cache does on its first request, with a catalog and library of its own.
        const TFtLibraryHandle Library = OpenFreeType();
        const TFontCatalog Catalog;
        const TMonoFontFace Face(Library.get(), Catalog.Find(Font.Name, false, false), Font.Height);
        TBitmap Surface(270, 275);
        Face.DrawText(Surface, 100, 100, Greeting, ColorToPixel(Font.Color));
        Keep(Surface.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(GreetingOnNewCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(GreetingFirstInProcess)->Unit(benchmark::kMillisecond);
