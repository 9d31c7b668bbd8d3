// SPDX-License-Identifier: MIT
// triangle-explain: where the program puts each point of its figure on an image of a given size,
// beside where a port in doubles and exact arithmetic put it; or a map of the sizes where they
// differ. Needs no display: it runs the program's mapping without the window.
//
// Exit codes: 0 done; 1 the mapping raised an error, or memory ran out; 2 a bad argument;
// 3 the map could not be written, and nothing of it is left, or standard output could not be
// written.

#include "graphics/png_file.h"
#include "system/atomic_file.h"
#include "system/checked_output.h"
#include "system/exceptions.h"
#include "system/signal_cleanup.h"
#include "compare/discrepancy_map.h"
#include "tools/explain/explain_args.h"
#include "tools/explain/explanation.h"
#include "tools/explain/progress_line.h"
#include "tools/explain/size_comparison.h"
#include "tools/common/tool_version.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

// Past this many sizes a map takes long enough to show its progress.
constexpr std::uint64_t ProgressThreshold = 4000000;

int Explain(std::ostream& Out, int Width, int Height)
{
    try {
        WriteExplanation(Out, CompareSize(Width, Height));
    } catch (const Exception& Error) {
        std::cerr << "triangle-explain: " << Error.Message() << '\n';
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

int WriteMap(std::ostream& Out, const std::string& Path, int Width, int Height)
{
    const std::uint64_t Sizes = static_cast<std::uint64_t>(Width) * static_cast<std::uint64_t>(Height);
    TProgressLine Progress(Sizes, ProgressThreshold);
    TDiscrepancyMap Map;
    try {
        const std::string Comparing = "triangle-explain: comparing " + std::to_string(Sizes) + " sizes";
        Map = ComputeDiscrepancyMap(Width, Height, CompareSquare, [&](int RowsDone) {
            Progress.Update(Comparing, static_cast<std::uint64_t>(RowsDone) * static_cast<std::uint64_t>(Width));
        });
    } catch (const Exception& Error) {
        Progress.Finish();
        std::cerr << "triangle-explain: " << Error.Message() << '\n';
        return 1;
    }
    try {
        Progress.Show("triangle-explain: writing " + Path);
        SaveBitmapToPng(Map.Picture, Path);
    } catch (const Exception& Error) {
        Progress.Finish();
        std::cerr << "triangle-explain: " << Error.Message() << '\n';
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
    TCheckedOutput Out(STDOUT_FILENO, "standard output");
    TExplainArgs Args;
    try {
        Args = ParseExplainArgs(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& Error) {
        std::cerr << "triangle-explain: " << Error.what() << '\n' << ExplainUsage << '\n';
        return 2;
    }
    if (Args.Help) {
        Out << ExplainUsage << "\n\n" << ExplainHelp << '\n';
        return FinishedExitCode(Out, "triangle-explain", 0);
    }
    if (Args.Version) {
        Out << ToolVersion("triangle-explain");
        return FinishedExitCode(Out, "triangle-explain", 0);
    }
    return FinishedExitCode(Out, "triangle-explain",
                            Args.MapPath ? WriteMap(Out, *Args.MapPath, *Args.Width, *Args.Height)
                                         : Explain(Out, *Args.Width, *Args.Height));
}
