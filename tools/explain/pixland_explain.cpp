// SPDX-License-Identifier: MIT
// pixland-explain: where the program puts each point of its figure, or of a porter's points in
// a porter's user window, on an image of a given size, beside where a port in doubles and exact
// arithmetic put it; or a map of the sizes where they differ. Needs no display: it runs the
// program's mapping without the window.
//
// Exit codes: 0 done; 1 the mapping raised an error, or memory ran out (while the map is written,
// too); 2 a bad argument, a bad line of points or points that cannot be read; 3 the map could not
// be written, and nothing of it is left, or standard output could not be written.

#include "compare/discrepancy_map.h"
#include "compare/shared_work.h"
#include "graphics/png_file.h"
#include "system/atomic_file.h"
#include "system/exceptions.h"
#include "system/signal_cleanup.h"
#include "system/standard_descriptors.h"
#include "tools/explain/explain_args.h"
#include "tools/explain/explanation.h"
#include "tools/explain/point_explanation.h"
#include "tools/explain/progress_line.h"
#include "tools/explain/size_comparison.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <new>

namespace {

// Past this many sizes a map takes long enough to show its progress.
constexpr std::uint64_t ProgressThreshold = 4000000;

int Explain(std::ostream& Out, const TExplainArgs& Args)
{
    try {
        WriteExplanation(Out, CompareSize(*Args.Width, *Args.Height, ExplainedWindow(Args)));
    } catch (const Exception& Error) {
        std::cerr << "pixland-explain: " << Error.Message() << '\n';
        return 1;
    }
    return 0;
}

void WriteCounts(std::ostream& Out, const std::string& Path, int Width, int Height, const TDiscrepancyMap& Map)
{
    const std::uint64_t Total = static_cast<std::uint64_t>(Width) * static_cast<std::uint64_t>(Height);
    const int CountWidth = static_cast<int>(std::to_string(Total).size());
    Out << "Map of the sizes 1 ... " << Width << " x 1 ... " << Height << " written to " << Path << ":\n";
    static const char* const Kinds[DiscrepancyCount] = {
        "white   FFFFFF  all agree with double and exact",
        "red     FF0000  some differ from double only   ",
        "blue    0000FF  some differ from exact only    ",
        "purple  800080  some differ from both          ",
    };
    for (int Kind = 0; Kind < DiscrepancyCount; ++Kind) {
        const std::uint64_t Count = Map.Counts[static_cast<std::size_t>(Kind)];
        char Line[128];
        std::snprintf(Line, sizeof Line, "  %s  %*llu  %6.2f%%\n", Kinds[Kind], CountWidth,
                      static_cast<unsigned long long>(Count),
                      100.0 * static_cast<double>(Count) / static_cast<double>(Total));
        Out << Line;
    }
}

int WriteMap(std::ostream& Out, const TExplainArgs& Args)
{
    const std::string& Path = *Args.MapPath;
    const int Width = *Args.Width;
    const int Height = *Args.Height;
    const TUserWindow Window = ExplainedWindow(Args);
    // The map asks every size about every point: they are held.
    std::vector<TUserPair> Points;
    ForEachPointBlock(Args, [&](std::span<const TUserPair> Block) {
        Points.insert(Points.end(), Block.begin(), Block.end());
        return true;
    });
    const auto CompareSide = [&](int Side) {
        return Args.HasPoints() ? ComparePointsSquare(Side, Window, Points) : CompareSquare(Side, Window);
    };
    const std::uint64_t Sizes = static_cast<std::uint64_t>(Width) * static_cast<std::uint64_t>(Height);
    TProgressLine Progress(Sizes, ProgressThreshold);
    TDiscrepancyMap Map;
    try {
        for (TUserPair& Point : Points)
            Point = {ReceivedCoordinate(Point.X, Args.UserPoint), ReceivedCoordinate(Point.Y, Args.UserPoint)};
        const std::string Comparing = "pixland-explain: comparing " + std::to_string(Sizes) + " sizes";
        Map = ComputeDiscrepancyMap(Width, Height, CompareSide, [&](int RowsDone) {
            Progress.Update(Comparing, static_cast<std::uint64_t>(RowsDone) * static_cast<std::uint64_t>(Width));
        });
    } catch (const Exception& Error) {
        Progress.Finish();
        std::cerr << "pixland-explain: " << Error.Message() << '\n';
        return 1;
    }
    try {
        Progress.Show("pixland-explain: writing " + Path);
        // The strips compressed on every core, as the sizes were compared.
        SaveBitmapToPng(Map.Picture, Path,
                        [](int Count, const std::function<void(int)>& Item) { ShareWork(Count, 0, Item); });
    } catch (const EOutOfMemory& Error) {
        // A memory error, wherever it comes: exit code 1, the file named.
        Progress.Finish();
        std::cerr << "pixland-explain: " << EWriteError(Path, Error.Message()).Message() << '\n';
        return 1;
    } catch (const Exception& Error) {
        Progress.Finish();
        std::cerr << "pixland-explain: " << Error.Message() << '\n';
        return 3;
    }
    Progress.Finish();
    WriteCounts(Out, Path, Width, Height, Map);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    KeepStandardDescriptorsTaken();
    RemoveTemporariesOnSignals();
    SetFloatEnvironment();
    TExplainArgs Args;
    return RunCommand(
        ExplainCommand, argc, argv,
        [&](const std::vector<std::string>& Given) {
            Args = ParseExplainArgs(Given);
            return TStandardRequests(Args);
        },
        [&](TCheckedOutput& Out) {
            try {
                return Args.MapPath       ? WriteMap(Out, Args)
                       : Args.HasPoints() ? ExplainPoints(Out, Args)
                                          : Explain(Out, Args);
            } catch (const std::bad_alloc&) {
                // Wherever memory runs out (the map holds every point it is given): exit code 1,
                // as for the map's own memory.
                Out.flush();
                std::cerr << "pixland-explain: " << EOutOfMemory().Message() << '\n';
                return 1;
            }
        });
}
