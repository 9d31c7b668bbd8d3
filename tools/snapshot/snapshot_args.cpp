// SPDX-License-Identifier: MIT
#include "tools/snapshot/snapshot_args.h"

#include "graphics/png_file.h"
#include "system/exit_error.h"
#include "system/quoted_name.h"

#include <charconv>
#include <filesystem>

namespace {

// A whole decimal number from 0 to 2^31 - 1, nothing else.
std::optional<int> Dimension(std::string_view Text)
{
    int Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() || Value < 0) return std::nullopt;
    return Value;
}

std::optional<TSnapshotStep> SizeStep(std::string_view Arg)
{
    constexpr std::string_view Prefix = "size=";
    if (!Arg.starts_with(Prefix)) return std::nullopt;
    const std::string_view Size = Arg.substr(Prefix.size());
    const auto Cross = Size.find('x');
    if (Cross == std::string_view::npos) return std::nullopt;
    const auto Width = Dimension(Size.substr(0, Cross));
    const auto Height = Dimension(Size.substr(Cross + 1));
    if (!Width || !Height) return std::nullopt;
    return TSnapshotStep{TSnapshotStep::Size, *Width, *Height};
}

std::optional<TSnapshotStep> Step(std::string_view Arg)
{
    if (Arg == "click") return TSnapshotStep{TSnapshotStep::Click, 0, 0};
    return SizeStep(Arg);
}

std::string BadStep(const std::string& Arg)
{
    if (Arg.starts_with("size="))
        return "bad size " + QuotedArgument(Arg) + ": expected size=WxH with whole numbers W, H >= 0";
    return "unknown step " + QuotedArgument(Arg);
}

// Two names of one file: the same once each is made absolute from the working folder, "." and
// ".." are taken away and, where they exist, the folders and symbolic links are followed. A name
// that does not exist yet is compared by its folder's real path: "c.png" and "../here/c.png" from
// the folder "here" are one file, whether or not it exists.
bool SameFile(const std::string& First, const std::string& Second)
{
    namespace fs = std::filesystem;
    const auto Real = [](const std::string& Name) -> std::optional<fs::path> {
        std::error_code Error;
        const fs::path Absolute = fs::absolute(Name, Error);
        if (Error) return std::nullopt;
        fs::path Result = fs::weakly_canonical(Absolute, Error);
        if (Error) return std::nullopt;
        return Result;
    };
    const auto FirstReal = Real(First);
    const auto SecondReal = Real(Second);
    if (FirstReal && SecondReal && *FirstReal == *SecondReal) return true;
    return fs::path(First).lexically_normal() == fs::path(Second).lexically_normal();
}

} // namespace

TSnapshotArgs ParseSnapshotArgs(const std::vector<std::string>& Args)
{
    TCommandLineRules Rules;
    Rules.Options = {{"--trace", 0, nullptr}, {"--surface", 0, "a file name"}, {"--view", 0, "a file name"}};
    AddStandardOptions(Rules, true);
    TSnapshotArgs Result;
    ReadCommandLine(Args, Rules, [&](const TArgument& Arg) {
        if (TakeStandardOption(Arg, Result)) return;
        if (Arg.Option == "--trace")
            Result.Trace = true;
        else if (Arg.Option == "--surface")
            Result.SurfacePath = Arg.Value;
        else if (Arg.Option == "--view")
            Result.ViewPath = Arg.Value;
        else if (const auto Parsed = Step(Arg.Value))
            Result.Steps.push_back(*Parsed);
        else
            throw EUsage(BadStep(Arg.Value));
    });
    // A picture no PNG file can hold is refused before the window starts. The view has the client
    // area's last size, the surface the size of the last click (sizes before any step are the
    // design's, well within).
    const auto Refuse = [](const char* Option, const std::string& Path, const TSnapshotStep* Size) {
        if (!Size) return;
        if (const auto Refusal = PngSizeRefusal(Size->Width, Size->Height))
            throw EUsage(QuotedArgument(std::string(Option) + " " + Path) + ": " + *Refusal);
    };
    const TSnapshotStep* LastSize = nullptr;
    const TSnapshotStep* SizeAtLastClick = nullptr;
    for (const TSnapshotStep& Step : Result.Steps) {
        if (Step.Kind == TSnapshotStep::Size)
            LastSize = &Step;
        else
            SizeAtLastClick = LastSize;
    }
    if (Result.ViewPath) Refuse("--view", *Result.ViewPath, LastSize);
    if (Result.SurfacePath) Refuse("--surface", *Result.SurfacePath, SizeAtLastClick);
    if (Result.SurfacePath && Result.ViewPath && SameFile(*Result.SurfacePath, *Result.ViewPath))
        throw EUsage(QuotedArgument("--surface " + *Result.SurfacePath) + " and " +
                     QuotedArgument("--view " + *Result.ViewPath) + " name the same file");
    return Result;
}
