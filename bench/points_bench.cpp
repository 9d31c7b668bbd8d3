// SPDX-License-Identifier: MIT
// pixland-explain's bulk work on a million points, each against a floor measured in the same
// run: the points read from a file and turned into the program's pixels in batches, as the
// fields' formats take them, against the same file read by a bare loop and turned into pixels in
// plain doubles; and the CSV rows of a million compared points, against the same numbers written
// with std::to_chars. Beside them, for scale, the whole of --points FILE --format csv: reading,
// the three arithmetics and the rows.
//
// Built with -ffp-contract=off (bench/CMakeLists.txt): the floor's doubles are a port's.

#include "bench/keep.h"
#include "compare/point_comparison.h"
#include "system/checked_output.h"
#include "tools/explain/point_explanation.h"
#include "tools/explain/point_reader.h"
#include "tools/explain/point_report.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int PointCount = 1000000;
const TUserWindow Window{-40, 70, -30, 80};
constexpr int Width = 270;
constexpr int Height = 275;

// A million points inside the figure's window with six decimals, as a porter's file might hold
// them: made once, removed at exit.
const std::string& PointsFile()
{
    static const std::string Path = [] {
        const char* const Folder = std::getenv("TMPDIR");
        std::string Name = std::string(Folder && *Folder ? Folder : "/tmp") + "/pixland-bench-points-XXXXXX";
        const int File = ::mkstemp(Name.data());
        if (File < 0) std::abort();
        std::string Text;
        std::uint64_t State = 12345;
        const auto Next = [&] {
            State = State * 6364136223846793005u + 1442695040888963407u;
            return static_cast<double>(State >> 11) / 9007199254740992.0;
        };
        for (int I = 0; I < PointCount; ++I) {
            char Line[64];
            const int Length = std::snprintf(Line, sizeof Line, "%.6f %.6f\n", -40 + 110 * Next(), -30 + 110 * Next());
            Text.append(Line, static_cast<std::size_t>(Length));
        }
        if (::write(File, Text.data(), Text.size()) != static_cast<ssize_t>(Text.size())) std::abort();
        ::close(File);
        static const std::string Removed = Name;
        std::atexit([] { ::unlink(Removed.c_str()); });
        return Name;
    }();
    return Path;
}

int DevNull()
{
    static const int File = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    return File;
}

TExplainArgs PointsArgs()
{
    TExplainArgs Args;
    Args.PointsPath = PointsFile();
    Args.Window = Window;
    Args.Width = Width;
    Args.Height = Height;
    Args.Format = TExplainFormat::Csv;
    return Args;
}

// The points read as pixland-explain reads them, a block at a time, and their pixels in the
// program's batches, which the fields' formats take them from.
void PointsPixels(benchmark::State& State)
{
    const usercoords::TUserMapping Mapping(Width, Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax);
    const usercoords::TScreenBatch Columns = usercoords::TScreenBatch::Columns(Mapping);
    const usercoords::TScreenBatch Rows = usercoords::TScreenBatch::Rows(Mapping);
    const usercoords::TBatchUnits Units = usercoords::WidestBatchUnits();
    const TExplainArgs Args = PointsArgs();
    std::vector<double> Xs(PointBlockLength);
    std::vector<double> Ys(PointBlockLength);
    std::vector<std::int32_t> Pixels(2 * PointBlockLength);
    for ([[maybe_unused]] auto _ : State) {
        std::int64_t Sum = 0;
        ForEachPointBlock(Args, [&](std::span<const TUserPair> Points) {
            for (std::size_t I = 0; I < Points.size(); ++I) {
                Xs[I] = Points[I].X;
                Ys[I] = Points[I].Y;
            }
            Columns.ConvertAll(
                Points.size(), Xs.data(), Pixels.data(), [&](std::size_t I) { Pixels[I] = Mapping.ScreenX(Xs[I]); },
                Units);
            Rows.ConvertAll(
                Points.size(), Ys.data(), Pixels.data() + PointBlockLength,
                [&](std::size_t I) { Pixels[PointBlockLength + I] = Mapping.ScreenY(Ys[I]); }, Units);
            for (std::size_t I = 0; I < Points.size(); ++I)
                Sum += Pixels[I] + Pixels[PointBlockLength + I];
            return true;
        });
        Keep(Sum);
    }
}

// The floor: the file read in the same buffers by a loop that trusts its input, each number by
// from_chars, each pixel the sum of a double offset and a double product, truncated.
void PointsDoubles(benchmark::State& State)
{
    const double ScaleX = Width / (Window.XMax - Window.XMin);
    const double ScaleY = Height / (Window.YMax - Window.YMin);
    const double OffsetX = -Window.XMin * ScaleX;
    const double OffsetY = Window.YMax * ScaleY;
    std::vector<char> Buffer(65536 + 128);
    for ([[maybe_unused]] auto _ : State) {
        const int File = ::open(PointsFile().c_str(), O_RDONLY | O_CLOEXEC);
        std::int64_t Sum = 0;
        std::size_t Kept = 0;
        for (;;) {
            const ssize_t Count = ::read(File, Buffer.data() + Kept, 65536);
            if (Count <= 0) break;
            const char* Next = Buffer.data();
            const char* const End = Buffer.data() + Kept + static_cast<std::size_t>(Count);
            for (;;) {
                const auto* const LineEnd =
                    static_cast<const char*>(std::memchr(Next, '\n', static_cast<std::size_t>(End - Next)));
                if (!LineEnd) break;
                double X = 0;
                double Y = 0;
                const char* const Space = std::from_chars(Next, LineEnd, X).ptr;
                std::from_chars(Space + 1, LineEnd, Y);
                const double ProductX = ScaleX * X;
                const double ProductY = ScaleY * Y;
                Sum += static_cast<std::int64_t>(OffsetX + ProductX) + static_cast<std::int64_t>(OffsetY - ProductY);
                Next = LineEnd + 1;
            }
            Kept = static_cast<std::size_t>(End - Next);
            std::memmove(Buffer.data(), Next, Kept);
        }
        ::close(File);
        Keep(Sum);
    }
}

// A cycle of compared points for the rows: the figure's window at 270 x 275.
struct TComparedPoint {
    double X, Y;
    TAxisOutcome Column, Row;
};

const std::vector<TComparedPoint>& ComparedPoints()
{
    static const std::vector<TComparedPoint> Points = [] {
        const TWindowComparison Compared(Width, Height, Window);
        std::vector<TComparedPoint> Result;
        std::uint64_t State = 54321;
        for (int I = 0; I < 4096; ++I) {
            State = State * 6364136223846793005u + 1442695040888963407u;
            const double X = -40 + static_cast<double>(State >> 40) / 152.5;
            const double Y = -30 + static_cast<double>((State >> 16) & 0xFFFFFF) / 152.5;
            Result.push_back({X, Y, {Compared.CompareX(X), ""}, {Compared.CompareY(Y), ""}});
        }
        return Result;
    }();
    return Points;
}

void PointsCsv(benchmark::State& State)
{
    const TWindowComparison Compared(Width, Height, Window);
    const std::vector<TComparedPoint>& Points = ComparedPoints();
    for ([[maybe_unused]] auto _ : State) {
        TCheckedOutput Out(DevNull(), "/dev/null");
        const auto Report = TPointReport::Make(TExplainFormat::Csv, Out, Compared);
        for (int I = 0; I < PointCount; ++I) {
            const TComparedPoint& P = Points[static_cast<std::size_t>(I) % Points.size()];
            Report->Point(P.X, P.Y, P.Column, P.Row);
        }
        Report->Finish();
        Out.Finish();
    }
}

// The floor: the same numbers and commas with to_chars into a buffer, written to the same file
// when it fills.
void PointsToChars(benchmark::State& State)
{
    const std::vector<TComparedPoint>& Points = ComparedPoints();
    std::vector<char> Buffer(65536);
    for ([[maybe_unused]] auto _ : State) {
        char* Next = Buffer.data();
        char* const Last = Buffer.data() + Buffer.size() - 256;
        for (int I = 0; I < PointCount; ++I) {
            const TComparedPoint& P = Points[static_cast<std::size_t>(I) % Points.size()];
            char* const End = Buffer.data() + Buffer.size();
            Next = std::to_chars(Next, End, P.X).ptr;
            *Next++ = ',';
            Next = std::to_chars(Next, End, P.Y).ptr;
            const TAxisComparison& Column = *P.Column.Converted;
            const TAxisComparison& Row = *P.Row.Converted;
            for (const std::int64_t Pixel : {std::int64_t{Column.Pixel}, std::int64_t{Row.Pixel}, *Column.DoublePixel,
                                             *Row.DoublePixel, *Column.ExactPixel, *Row.ExactPixel}) {
                *Next++ = ',';
                Next = std::to_chars(Next, End, Pixel).ptr;
            }
            // The two empty messages.
            *Next++ = ',';
            *Next++ = ',';
            *Next++ = '\n';
            if (Next > Last) {
                Keep(::write(DevNull(), Buffer.data(), static_cast<std::size_t>(Next - Buffer.data())));
                Next = Buffer.data();
            }
        }
        Keep(::write(DevNull(), Buffer.data(), static_cast<std::size_t>(Next - Buffer.data())));
    }
}

// What pixland-explain --points FILE --format csv does after its arguments.
void PointsWhole(benchmark::State& State)
{
    const TExplainArgs Args = PointsArgs();
    for ([[maybe_unused]] auto _ : State) {
        TCheckedOutput Out(DevNull(), "/dev/null");
        Keep(ExplainPoints(Out, Args));
        Out.Finish();
    }
}

} // namespace

BENCHMARK(PointsPixels)->Name("PointsPixels/1000000")->Unit(benchmark::kMillisecond);
BENCHMARK(PointsDoubles)->Name("PointsDoubles/1000000")->Unit(benchmark::kMillisecond);
BENCHMARK(PointsCsv)->Name("PointsCsv/1000000")->Unit(benchmark::kMillisecond);
BENCHMARK(PointsToChars)->Name("PointsToChars/1000000")->Unit(benchmark::kMillisecond);
BENCHMARK(PointsWhole)->Name("PointsWhole/1000000")->Unit(benchmark::kMillisecond);
