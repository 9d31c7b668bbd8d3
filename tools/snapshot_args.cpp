/*
 * Reads the arguments in one pass from left to right, so steps keep their order and a repeated
 * file option keeps its last value. The first argument that fits no form throws, and no partial
 * result is returned. SizeStep answers every misfit with an empty value, and the parser chooses
 * the message.
 */
#include "snapshot_args.h"

#include <charconv>
#include <stdexcept>

namespace {

// A whole decimal number from 0 to 2^31 - 1, nothing else.
std::optional<int> Dimension(std::string_view Text)
{
    int Value = 0;
    // Parsing stops at the first character that is not part of the number, so End must reach the
    // end of Text: "12a" stops after two characters and is refused. A value too large for int sets
    // Error.
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() || Value < 0) return std::nullopt;
    return Value;
}

std::optional<TSnapshotStep> SizeStep(std::string_view Arg)
{
    constexpr std::string_view Prefix = "size=";
    if (!Arg.starts_with(Prefix)) return std::nullopt;
    const std::string_view Size = Arg.substr(Prefix.size());
    // Splits at the first x: "270x275" gives 270 and 275, while "1x2x3" leaves "2x3" as the
    // height, which Dimension refuses.
    const auto Cross = Size.find('x');
    if (Cross == std::string_view::npos) return std::nullopt;
    const auto Width = Dimension(Size.substr(0, Cross));
    const auto Height = Dimension(Size.substr(Cross + 1));
    if (!Width || !Height) return std::nullopt;
    return TSnapshotStep{TSnapshotStep::Size, *Width, *Height};
}

} // namespace

TSnapshotArgs ParseSnapshotArgs(const std::vector<std::string>& Args)
{
    TSnapshotArgs Result;
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& Arg = Args[I];
        if (Arg == "--help" || Arg == "-h") {
            Result.Help = true;
        } else if (Arg == "--version") {
            Result.Version = true;
        } else if (Arg == "--trace") {
            Result.Trace = true;
        } else if (Arg == "--surface" || Arg == "--view") {
            // The next argument is taken as the name even if it starts with a dash.
            if (I + 1 >= Args.size() || Args[I + 1].empty())
                throw std::invalid_argument("option '" + Arg + "' needs a file name");
            (Arg == "--surface" ? Result.SurfacePath : Result.ViewPath) = Args[++I];
        } else if (Arg == "click") {
            Result.Steps.push_back({TSnapshotStep::Click, 0, 0});
        } else if (const auto Step = SizeStep(Arg)) {
            Result.Steps.push_back(*Step);
        } else if (Arg.starts_with("size=")) {
            // Reached only after SizeStep refused the argument, so the prefix alone marks a
            // malformed size.
            throw std::invalid_argument("bad size '" + Arg + "': expected size=WxH with whole numbers W, H >= 0");
        } else if (Arg.starts_with("-")) {
            throw std::invalid_argument("unknown option '" + Arg + "'");
        } else {
            throw std::invalid_argument("unknown step '" + Arg + "'");
        }
    }
    return Result;
}
