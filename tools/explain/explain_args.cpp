// SPDX-License-Identifier: MIT
#include "tools/explain/explain_args.h"
#include "system/quoted_name.h"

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
        throw std::invalid_argument(std::string(Map ? "bad map size " : "bad size ") + QuotedArgument(Text) +
                                    ": expected WxH with whole numbers W, H from " + std::to_string(Least) + " to " +
                                    std::to_string(Largest));
    Args.Width = Width;
    Args.Height = Height;
}

TExplainFormat Format(const std::string& Text)
{
    if (Text == "text") return TExplainFormat::Text;
    if (Text == "csv") return TExplainFormat::Csv;
    if (Text == "json") return TExplainFormat::Json;
    throw std::invalid_argument("bad format " + QuotedArgument(Text) + ": expected text, csv or json");
}

} // namespace

TExplainArgs ParseExplainArgs(const std::vector<std::string>& Args)
{
    TExplainArgs Result;
    std::optional<std::string> SizeText;
    // After "--" every argument is the size, whatever it starts with.
    bool Options = true;
    bool FormatGiven = false;
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& Arg = Args[I];
        if (Options && Arg == "--") {
            Options = false;
        } else if (Options && (Arg == "--help" || Arg == "-h")) {
            Result.Help = true;
        } else if (Options && Arg == "--version") {
            Result.Version = true;
        } else if (Options && (Arg == "--map" || Arg == "--window" || Arg == "--point" || Arg == "--points" ||
                               Arg == "--format")) {
            if (I + 1 >= Args.size() || Args[I + 1].empty())
                throw std::invalid_argument("option " + QuotedArgument(Arg) + " needs " +
                                            (Arg == "--map" || Arg == "--points" ? "a file name" : "a value"));
            const std::string& Value = Args[++I];
            if (Arg == "--point") {
                const auto Point = ParseCommaPair(Value);
                if (!Point)
                    throw std::invalid_argument("bad point " + QuotedArgument(Value) +
                                                ": expected X,Y, two decimal numbers");
                Result.Points.push_back(*Point);
                continue;
            }
            const bool Given = Arg == "--map"      ? Result.MapPath.has_value()
                               : Arg == "--window" ? Result.Window.has_value()
                               : Arg == "--points" ? Result.PointsPath.has_value()
                                                   : FormatGiven;
            if (Given) throw std::invalid_argument("option " + QuotedArgument(Arg) + " is given twice");
            if (Arg == "--map") {
                Result.MapPath = Value;
            } else if (Arg == "--window") {
                Result.Window = ParseUserWindow(Value);
                if (!Result.Window)
                    throw std::invalid_argument("bad window " + QuotedArgument(Value) +
                                                ": expected X1,X2,Y1,Y2, four decimal numbers");
            } else if (Arg == "--points") {
                Result.PointsPath = Value;
            } else {
                Result.Format = Format(Value);
                FormatGiven = true;
            }
        } else if (Options && Arg == "--user-point") {
            Result.UserPoint = true;
        } else if (Options && Arg.starts_with("-") && !LooksLikeSize(Arg)) {
            throw std::invalid_argument("unknown option " + QuotedArgument(Arg));
        } else if (SizeText) {
            throw std::invalid_argument("extra argument " + QuotedArgument(Arg) + ": only one size WxH is explained");
        } else {
            SizeText = Arg;
        }
    }
    // The size's limits depend on --map, which may come after it.
    if (SizeText)
        SetSize(Result, *SizeText);
    else if (!Result.Help && !Result.Version)
        throw std::invalid_argument("missing the size WxH");
    if (Result.MapPath && FormatGiven) throw std::invalid_argument("option '--format' does not go with '--map'");
    if (Result.Format != TExplainFormat::Text && !Result.HasPoints())
        throw std::invalid_argument("option '--format' needs points: give --point or --points");
    return Result;
}
