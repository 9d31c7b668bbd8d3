// SPDX-License-Identifier: MIT
// pixland-explain's map of 1024 x 1024 sizes, the program's arithmetic and both comparison
// arithmetics without writing the PNG file, against the twelve conversions of every size in
// plain doubles. Beside them, for scale, the program's own twelve conversions made size by size.
// And the map of 4096 x 4096 sizes on every core (or on $PIXLAND_BENCH_MAP_THREADS threads)
// against the same map on one thread, alone and with its PNG file's bytes.

#include "bench/keep.h"
#include "bench/map_floor.h"
#include "compare/shared_work.h"
#include "components/control.h"
#include "figure/triangle_figure.h"
#include "graphics/png_encoder.h"
#include "tools/explain/size_comparison.h"
#include "usercoords/program_mapping.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int Side = 1024;
constexpr int LargeSide = 4096;

void Map(benchmark::State& State, int MapSide, int Threads)
{
    for ([[maybe_unused]] auto _ : State) {
        const TDiscrepancyMap Map =
            ComputeDiscrepancyMap(MapSide, MapSide, [](int Square) { return CompareSquare(Square); }, {}, Threads);
        Keep(Map.Picture.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

void ExplainMap(benchmark::State& State)
{
    Map(State, Side, 0);
}

// 0, one a core, unless the environment asks for another number.
int MapThreads()
{
    const char* const Asked = std::getenv("PIXLAND_BENCH_MAP_THREADS");
    return Asked ? std::atoi(Asked) : 0;
}

void ExplainMapEveryCore(benchmark::State& State)
{
    Map(State, LargeSide, MapThreads());
}

void ExplainMapOneThread(benchmark::State& State)
{
    Map(State, LargeSide, 1);
}

// The map as the file holds it: computed, then encoded as PNG bytes (without writing them), both
// on the same threads.
void MapFile(benchmark::State& State, int Threads)
{
    const TWorkSharer Share = [Threads](int Count, const std::function<void(int)>& Item) {
        ShareWork(Count, Threads, Item);
    };
    for ([[maybe_unused]] auto _ : State) {
        const TDiscrepancyMap Map =
            ComputeDiscrepancyMap(LargeSide, LargeSide, [](int Square) { return CompareSquare(Square); }, {}, Threads);
        const std::vector<std::uint8_t> File = EncodePng(Map.Picture, Share);
        Keep(File.data());
        benchmark::ClobberMemory();
    }
}

void ExplainMapFileEveryCore(benchmark::State& State)
{
    MapFile(State, MapThreads());
}

void ExplainMapFileOneThread(benchmark::State& State)
{
    MapFile(State, 1);
}

void MapFloorBench(benchmark::State& State)
{
    for ([[maybe_unused]] auto _ : State) {
        std::int64_t Sum = MapFloor(Side, Side);
        Keep(Sum);
    }
}

void ProgramSizeBySize(benchmark::State& State)
{
    using namespace figure;
    using namespace usercoords;
    for ([[maybe_unused]] auto _ : State) {
        std::int64_t Sum = 0;
        TControl Image;
        for (int H = 1; H <= Side; ++H)
            for (int W = 1; W <= Side; ++W) {
                Image.SetBounds(0, 0, W, H);
                SetUserWindow(Image, WindowXMin, WindowXMax, WindowYMin, WindowYMax);
                Sum += UserToScreenX(XAxisFrom) + UserToScreenX(XAxisTo) + UserToScreenY(XAxisAtY) +
                       UserToScreenX(YAxisAtX) + UserToScreenY(YAxisFrom) + UserToScreenY(YAxisTo) +
                       UserToScreenX(VertexA.X) + UserToScreenY(VertexA.Y) + UserToScreenX(VertexB.X) +
                       UserToScreenY(VertexB.Y) + UserToScreenX(VertexC.X) + UserToScreenY(VertexC.Y);
            }
        Keep(Sum);
    }
}

} // namespace

BENCHMARK(ExplainMap)->Name("ExplainMap/1024x1024")->Unit(benchmark::kMillisecond);
BENCHMARK(ExplainMapEveryCore)->Name("ExplainMap/4096x4096/every core")->Unit(benchmark::kMillisecond);
BENCHMARK(ExplainMapOneThread)->Name("ExplainMap/4096x4096/one thread")->Unit(benchmark::kMillisecond);
BENCHMARK(ExplainMapFileEveryCore)->Name("ExplainMapFile/4096x4096/every core")->Unit(benchmark::kMillisecond);
BENCHMARK(ExplainMapFileOneThread)->Name("ExplainMapFile/4096x4096/one thread")->Unit(benchmark::kMillisecond);
BENCHMARK(MapFloorBench)->Name("MapFloor/1024x1024")->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramSizeBySize)->Name("ProgramSizeBySize/1024x1024")->Unit(benchmark::kMillisecond);
