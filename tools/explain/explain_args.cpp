// SPDX-License-Identifier: MIT
#include "tools/explain/explain_args.h"
#include "system/exit_error.h"
#include "system/quoted_name.h"

#include <charconv>
#include <string_view>

namespace {

// A whole decimal number from Least to Largest, nothing else.
std::optional<int> Side(std::string_view Text, int Least, int Largest)
{
    int Value = 0;
    // from_chars takes no leading space or plus sign and reports a number too large for int as an
    // error. It stops at the first character that does not fit, so "12a" is refused only because
    // End falls short of the text's end.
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

// Reads MapPath to choose the limits, so it must run after the whole command line is read: "0x5"
// is a good size to explain but a bad one for a map. Args changes only once both sides are good.
void SetSize(TExplainArgs& Args, const std::string& Text)
{
    const bool Map = Args.MapPath.has_value();
    const int Least = Map ? 1 : 0;
    const int Largest = Map ? LargestMapSide : LargestExplainedSide;
    // The first x splits the text. "3x4x5" leaves "4x5" as the height, which Side refuses, and a
    // text without an x leaves both sides empty, so every bad form ends in the one message below.
    const auto Cross = Text.find('x');
    const auto Width =
        Cross == std::string::npos ? std::nullopt : Side(std::string_view(Text).substr(0, Cross), Least, Largest);
    const auto Height =
        Cross == std::string::npos ? std::nullopt : Side(std::string_view(Text).substr(Cross + 1), Least, Largest);
    if (!Width || !Height)
        throw EUsage(std::string(Map ? "bad map size " : "bad size ") + QuotedArgument(Text) +
                     ": expected WxH with whole numbers W, H from " + std::to_string(Least) + " to " +
                     std::to_string(Largest));
    Args.Width = Width;
    Args.Height = Height;
}

// The match is exact, so "CSV" is refused.
TExplainFormat Format(const std::string& Text)
{
    if (Text == "text") return TExplainFormat::Text;
    if (Text == "csv") return TExplainFormat::Csv;
    if (Text == "json") return TExplainFormat::Json;
    throw EUsage("bad format " + QuotedArgument(Text) + ": expected text, csv or json");
}

} // namespace

TExplainArgs ParseExplainArgs(const std::vector<std::string>& Args)
{
    TCommandLineRules Rules;
    Rules.Options = {{"--map", 0, "a file name"},    {"--window", 0, "a value"}, {"--point", 0, "a value"},
                     {"--points", 0, "a file name"}, {"--format", 0, "a value"}, {"--user-point", 0, nullptr}};
    AddStandardOptions(Rules, true);
    Rules.IsOperand = LooksLikeSize;
    TExplainArgs Result;
    std::optional<std::string> SizeText;
    // Result.Format starts as Text, so its value cannot tell "--format text" from no option at
    // all. This flag can, for the checks on repetition and on --map.
    bool FormatGiven = false;
    ReadCommandLine(Args, Rules, [&](const TArgument& Arg) {
        const std::string& Value = Arg.Value;
        if (TakeStandardOption(Arg, Result)) return;
        // An empty option name marks an operand, here the size.
        if (Arg.Option.empty()) {
            if (SizeText) throw EUsage("extra argument " + QuotedArgument(Value) + ": only one size WxH is explained");
            SizeText = Value;
        } else if (Arg.Option == "--user-point") {
            Result.UserPoint = true;
        } else if (Arg.Option == "--point") {
            const auto Point = ParseCommaPair(Value);
            if (!Point) throw EUsage("bad point " + QuotedArgument(Value) + ": expected X,Y, two decimal numbers");
            // Points add up in the order given, so --point is left out of the check for repeated
            // options, as is --user-point, where a second one changes nothing.
            Result.Points.push_back(*Point);
        } else {
            // Four options reach this branch, and the last case stands for --format without naming
            // it. A new option in Rules.Options needs a branch of its own, or its value would be
            // read as a format.
            const bool Given = Arg.Option == "--map"      ? Result.MapPath.has_value()
                               : Arg.Option == "--window" ? Result.Window.has_value()
                               : Arg.Option == "--points" ? Result.PointsPath.has_value()
                                                          : FormatGiven;
            if (Given) throw EUsage("option " + QuotedArgument(Arg.Option) + " is given twice");
            if (Arg.Option == "--map") {
                Result.MapPath = Value;
            } else if (Arg.Option == "--window") {
                Result.Window = ParseUserWindow(Value);
                if (!Result.Window)
                    throw EUsage("bad window " + QuotedArgument(Value) +
                                 ": expected X1,X2,Y1,Y2, four decimal numbers");
            } else if (Arg.Option == "--points") {
                Result.PointsPath = Value;
            } else {
                Result.Format = Format(Value);
                FormatGiven = true;
            }
        }
    });
    // The size's limits depend on --map, which may come after it.
    if (SizeText)
        SetSize(Result, *SizeText);
    else if (!Result.Help && !Result.Version)
        throw EUsage("missing the size WxH");
    if (Result.MapPath && FormatGiven) throw EUsage("option '--format' does not go with '--map'");
    // Tests the value and not FormatGiven, so "--format text" passes without points. With --map
    // the format is still Text here, because the line above refuses any --format.
    if (Result.Format != TExplainFormat::Text && !Result.HasPoints())
        throw EUsage("option '--format' needs points: give --point or --points");
    return Result;
}
