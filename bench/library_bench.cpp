// SPDX-License-Identifier: MIT
// libpixland's batch call against its floor: a million columns by pixland_screen_xs, in the
// program's arithmetic under the library's own floating-point environment, against the same loop
// in plain doubles (offset + scale x X, truncated) compiled here with the same compiler and flags.
// Beside them the same batch on each kind of unit the processor has (BatchUnits/N, N a
// usercoords::TBatchUnits), which the library chooses among at run time.
//
// Built with -ffp-contract=off (bench/CMakeLists.txt): the floor's doubles are a port's.

#include "bench/keep.h"
#include "library/src/batch_codes.h"
#include "system/exceptions.h"
#include "usercoords/screen_batch.h"

#include <pixland/pixland.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int PointCount = 1000000;

// A million x coordinates across the figure's window, made once.
const std::vector<double>& Coordinates()
{
    static const std::vector<double> Values = [] {
        std::vector<double> Result(PointCount);
        std::uint64_t State = 12345;
        for (double& Value : Result) {
            State = State * 6364136223846793005u + 1442695040888963407u;
            Value = -40 + 110 * (static_cast<double>(State >> 11) / 9007199254740992.0);
        }
        return Result;
    }();
    return Values;
}

pixland_mapping FigureMapping()
{
    pixland_mapping Mapping;
    if (pixland_mapping_set(&Mapping, 270, 275, -40, 70, -30, 80) != PIXLAND_OK) std::abort();
    return Mapping;
}

void LibraryScreenXs(benchmark::State& State)
{
    const pixland_mapping Mapping = FigureMapping();
    const std::vector<double>& Xs = Coordinates();
    std::vector<std::int32_t> Columns(Xs.size());
    std::vector<int> Errors(Xs.size());
    for ([[maybe_unused]] auto _ : State) {
        const std::size_t Failed = pixland_screen_xs(&Mapping, Xs.size(), Xs.data(), Columns.data(), Errors.data());
        Keep(Failed);
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * PointCount);
}
BENCHMARK(LibraryScreenXs)->Arg(PointCount)->Unit(benchmark::kMillisecond);

// The work of pixland_screen_xs on the units State.range(0) names: the codes written a chunk at a
// time, the open coordinates converted by the program, under the library's environment.
void BatchUnits(benchmark::State& State)
{
    const auto Units = static_cast<usercoords::TBatchUnits>(State.range(0));
    if (!usercoords::HasBatchUnits(Units)) {
        State.SkipWithError("the processor lacks these units");
        return;
    }
    State.SetLabel(usercoords::BatchUnitsName(Units));
    const usercoords::TUserMapping Mapping(270, 275, -40, 70, -30, 80);
    const usercoords::TScreenBatch Batch = usercoords::TScreenBatch::Columns(Mapping);
    const std::vector<double>& Xs = Coordinates();
    std::vector<std::int32_t> Columns(Xs.size());
    std::vector<int> Errors(Xs.size());
    constexpr std::size_t Chunk = usercoords::TScreenBatch::ChunkLength;
    for ([[maybe_unused]] auto _ : State) {
        const TFloatEnvironmentScope Scope;
        for (std::size_t Start = 0; Start < Xs.size(); Start += Chunk) {
            const std::size_t Length = std::min(Chunk, Xs.size() - Start);
            pixland_library::ClearCodes(Errors.data() + Start, Length, Xs.size() >= pixland_library::StreamedCodes);
            Batch.ConvertAll(
                Length, Xs.data() + Start, Columns.data() + Start,
                [&](std::size_t I) {
                    try {
                        Columns[Start + I] = Mapping.ScreenX(Xs[Start + I]);
                    } catch (const EMathError&) {
                        Columns[Start + I] = 0;
                        Errors[Start + I] = PIXLAND_INVALID_OP;
                    }
                },
                Units);
        }
        Keep(Columns.data());
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * PointCount);
}
BENCHMARK(BatchUnits)
    ->Arg(static_cast<int>(usercoords::TBatchUnits::Portable))
    ->Arg(static_cast<int>(usercoords::TBatchUnits::Sse2))
    ->Arg(static_cast<int>(usercoords::TBatchUnits::Avx2))
    ->Arg(static_cast<int>(usercoords::TBatchUnits::Avx512))
    ->Unit(benchmark::kMillisecond);

// The same columns as a port in doubles computes them; the scale and offset are the port's own.
void LibraryDoubleLoop(benchmark::State& State)
{
    const std::vector<double>& Xs = Coordinates();
    std::vector<std::int32_t> Columns(Xs.size());
    volatile double Width = 270, XMin = -40, XMax = 70;
    const double Scale = Width / (XMax - XMin);
    const double Offset = -XMin * Scale;
    for ([[maybe_unused]] auto _ : State) {
        for (std::size_t I = 0; I < Xs.size(); ++I)
            Columns[I] = static_cast<std::int32_t>(Offset + Scale * Xs[I]);
        Keep(Columns.data());
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * PointCount);
}
BENCHMARK(LibraryDoubleLoop)->Arg(PointCount)->Unit(benchmark::kMillisecond);

} // namespace
