// SPDX-License-Identifier: MIT
// pixland_bench: the program's drawing and showing work as ratios against floors measured in the
// same run. Every benchmark runs 10 times, the repetitions of all of them shuffled together, so
// that a noisy machine slows a figure and its floor alike; the table at the end holds the medians.
// Google Benchmark's own flags (--benchmark_filter=..., --benchmark_repetitions=...) override
// these defaults.

#include "arithmetic/float_env.h"
#include "bench/ratio_reporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<TRatioRow> Rows()
{
    // The software arithmetic spends some tenths of a microsecond on each of a click's few dozen
    // operations where the x87 unit spends nanoseconds: a click within twice its fill all the same.
    const bool Software = std::string_view(ArithmeticName()) == "software";
    return {
        {Software ? "one click's figure, 270 x 275, software" : "one click's figure, 270 x 275", "Click/270x275",
         "Fill/270x275", "fill 270 x 275 once", 2.0},
        {"greeting on a new canvas, face prepared", "GreetingOnNewCanvas", "", "", 0},
        {"greeting, first in the process (face lookup)", "GreetingFirstInProcess", "", "", 0},
        {"surface shown stretched over 3840 x 2160", "Show/3840x2160", "Copy/3840x2160", "copy 3840 x 2160 once", 1.5},
        {"one click's figure, 3840 x 2160", "Click/3840x2160", "Fill/3840x2160", "fill 3840 x 2160 once", 2.0},
        {"explain: map of 1024 x 1024 sizes, no PNG", "ExplainMap/1024x1024", "MapFloor/1024x1024",
         "1024^2 x 12 in doubles", 4.0},
        {"explain: map of 4096 x 4096 sizes, every core", "ExplainMap/4096x4096/every core",
         "ExplainMap/4096x4096/one thread", "the same on one thread", 1 / 1.8},
        {"  and its PNG file's bytes, every core", "ExplainMapFile/4096x4096/every core",
         "ExplainMapFile/4096x4096/one thread", "the same on one thread", 1 / 1.8},
        {"  program's 12, size by size (for scale)", "ProgramSizeBySize/1024x1024", "MapFloor/1024x1024",
         "1024^2 x 12 in doubles", 0},
        {"explain: 10^6 points from a file, pixels", "PointsPixels/1000000", "PointsDoubles/1000000",
         "same file, in doubles", 2.0},
        {"explain: 10^6 points, CSV rows", "PointsCsv/1000000", "PointsToChars/1000000", "same numbers, to_chars", 2.0},
        {"  --points FILE --format csv (for scale)", "PointsWhole/1000000", "PointsDoubles/1000000",
         "same file, in doubles", 0},
        {"libpixland: pixland_screen_xs, 10^6", "LibraryScreenXs/1000000", "LibraryDoubleLoop/1000000",
         "same loop in doubles", 2.0},
        {"  the same on portable C++ (other processors)", "BatchUnits/0", "LibraryDoubleLoop/1000000",
         "same loop in doubles", 0},
        {"  the same on SSE2 (every x86-64)", "BatchUnits/1", "LibraryDoubleLoop/1000000", "same loop in doubles", 2.0},
        {"  the same on AVX2 and FMA", "BatchUnits/2", "LibraryDoubleLoop/1000000", "same loop in doubles", 2.0},
        {"  the same on AVX-512F", "BatchUnits/3", "LibraryDoubleLoop/1000000", "same loop in doubles", 2.0},
    };
}

} // namespace

int main(int argc, char** argv)
{
    SetFloatEnvironment();
    // The widget paints into an image; no window is ever shown.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication Qt(argc, argv);

    std::vector<char*> Args{argv[0]};
    char Repetitions[] = "--benchmark_repetitions=10";
    char Interleaving[] = "--benchmark_enable_random_interleaving=true";
    char AggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    char MinTime[] = "--benchmark_min_time=0.1";
    Args.insert(Args.end(), {Repetitions, Interleaving, AggregatesOnly, MinTime});
    Args.insert(Args.end(), argv + 1, argv + argc);
    int Count = static_cast<int>(Args.size());
    Args.push_back(nullptr);

    benchmark::Initialize(&Count, Args.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Args.data())) return 1;
    TRatioReporter Reporter(Rows());
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
