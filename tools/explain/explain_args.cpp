// SPDX-License-Identifier: MIT
#include "tools/explain/explain_args.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace {

// A whole decimal number from Least to Largest, nothing else.
std::optional<int> Side(std::string_view Text, int Least, int Largest)
{
    int Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() || Value < Least || Value > Largest)
        return std::nullopt;
    return Value;
}

// A size is what starts with a digit, or with a minus and a digit: "-1x5" is a bad size, not an
// unknown option.
bool LooksLikeSize(std::string_view Arg)
{
    const std::string_view Rest = Arg.starts_with('-') ? Arg.substr(1) : Arg;
    return !Rest.empty() && Rest[0] >= '0' && Rest[0] <= '9';
}

void SetSize(TExplainArgs& Args, const std::string& Text)
{
    const bool Map = Args.MapPath.has_value();
    const int Least = Map ? 1 : 0;
    const int Largest = Map ? LargestMapSide : LargestExplainedSide;
    const auto Cross = Text.find('x');
    const auto Width =
        Cross == std::string::npos ? std::nullopt : Side(std::string_view(Text).substr(0, Cross), Least, Largest);
    const auto Height =
        Cross == std::string::npos ? std::nullopt : Side(std::string_view(Text).substr(Cross + 1), Least, Largest);
    if (!Width || !Height)
        throw std::invalid_argument(std::string(Map ? "bad map size '" : "bad size '") + Text +
                                    "': expected WxH with whole numbers W, H from " + std::to_string(Least) + " to " +
                                    std::to_string(Largest));
    Args.Width = Width;
    Args.Height = Height;
}

} // namespace

TExplainArgs ParseExplainArgs(const std::vector<std::string>& Args)
{
    TExplainArgs Result;
    std::optional<std::string> SizeText;
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& Arg = Args[I];
        if (Arg == "--help" || Arg == "-h") {
            Result.Help = true;
        } else if (Arg == "--version") {
            Result.Version = true;
        } else if (Arg == "--map") {
            if (I + 1 >= Args.size() || Args[I + 1].empty())
                throw std::invalid_argument("option '--map' needs a file name");
            if (Result.MapPath) throw std::invalid_argument("option '--map' is given twice");
            Result.MapPath = Args[++I];
        } else if (Arg.starts_with("-") && !LooksLikeSize(Arg)) {
            throw std::invalid_argument("unknown option '" + Arg + "'");
        } else if (SizeText) {
            throw std::invalid_argument("extra argument '" + Arg + "': only one size WxH is explained");
        } else {
            SizeText = Arg;
        }
    }
    // The size's limits depend on --map, which may come after it.
    if (SizeText)
        SetSize(Result, *SizeText);
    else if (!Result.Help && !Result.Version)
        throw std::invalid_argument("missing the size WxH");
    return Result;
}
