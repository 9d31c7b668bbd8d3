// SPDX-License-Identifier: MIT
#include "system/command_line.h"

#include "system/exit_error.h"
#include "system/quoted_name.h"

#include <getopt.h>

#include <algorithm>

namespace {

// getopt_long's codes of the long options, beyond every letter.
constexpr int FirstLongCode = 256;

const TOptionRule* ByLetter(const TCommandLineRules& Rules, int Letter)
{
    const auto Found = std::find_if(Rules.Options.begin(), Rules.Options.end(),
                                    [&](const TOptionRule& Option) { return Option.Letter == Letter; });
    return Found == Rules.Options.end() ? nullptr : &*Found;
}

// Typed is the argument the option was found in: a long option must be there whole, alone.
bool DocumentedForm(const TOptionRule& Option, std::string_view Typed)
{
    return !Typed.starts_with("--") || Typed == Option.Name;
}

class TReading {
public:
    TReading(const std::vector<std::string>& Args, const TCommandLineRules& Rules,
             const std::function<void(const TArgument&)>& Take)
        : FArgs(Args), FRules(Rules), FTake(Take)
    {
    }

    void Read();

private:
    void Unknown(std::string_view Typed)
    {
        if (!FRules.SkipUnknown) throw EUsage("unknown option " + QuotedArgument(Typed));
    }
    // Option, found in the argument Typed, with its value (nullptr for none).
    void Option(const TOptionRule& Option, std::string_view Typed, const char* Value);

    const std::vector<std::string>& FArgs;
    const TCommandLineRules& FRules;
    const std::function<void(const TArgument&)>& FTake;
};

void TReading::Option(const TOptionRule& Option, std::string_view Typed, const char* Value)
{
    if (!DocumentedForm(Option, Typed)) return Unknown(Typed);
    if (Option.ValueName && (!Value || !*Value))
        throw EUsage("option " + QuotedArgument(Option.Name) + " needs " + Option.ValueName);
    FTake({Option.Name, Option.ValueName ? Value : "", false});
}

void TReading::Read()
{
    // getopt_long reads a C program's argv: the program's name first, then the arguments. An
    // operand that starts with '-' is shown to it behind a mark, so that it is not taken for
    // options; Given maps what it hands back to the argument as given.
    std::vector<std::string> View(1, "");
    for (const std::string& Arg : FArgs)
        View.push_back(FRules.IsOperand && Arg.starts_with('-') && FRules.IsOperand(Arg) ? "_" + Arg : Arg);
    std::vector<char*> Argv;
    for (std::string& Arg : View)
        Argv.push_back(Arg.data());
    Argv.push_back(nullptr);
    const int Argc = static_cast<int>(View.size());
    const auto Given = [&](const char* Text) {
        for (std::size_t I = 1; I < View.size(); ++I)
            if (Text == View[I].data()) return FArgs[I - 1];
        return std::string(Text ? Text : "");
    };

    // "-": every operand in its place, never reordered, whatever POSIXLY_CORRECT says; ":": a
    // missing value told apart from an unknown option.
    std::string Letters = "-:";
    std::vector<option> Long;
    for (std::size_t I = 0; I < FRules.Options.size(); ++I) {
        const TOptionRule& Rule = FRules.Options[I];
        if (Rule.Letter) Letters += std::string(1, Rule.Letter) + (Rule.ValueName ? ":" : "");
        Long.push_back({Rule.Name + 2, Rule.ValueName ? required_argument : no_argument, nullptr,
                        FirstLongCode + static_cast<int>(I)});
    }
    Long.push_back({nullptr, 0, nullptr, 0});

    // The messages are the tool's own; optind 0 starts getopt_long afresh.
    opterr = 0;
    optind = 0;
    for (;;) {
        // The argument being read: the one optind names, or the group of letters it is inside.
        const int At = std::max(optind, 1);
        const int Code = getopt_long(Argc, Argv.data(), Letters.c_str(), Long.data(), nullptr);
        if (Code == -1) break;
        const std::string Typed = At < Argc ? FArgs[static_cast<std::size_t>(At - 1)] : std::string();
        if (Code == 1) {
            // "-" alone is an option no program has.
            if (Typed == "-")
                Unknown(Typed);
            else
                FTake({"", Given(optarg), false});
        } else if (Code == '?') {
            Unknown(Typed);
        } else if (Code == ':') {
            const TOptionRule* const Rule = optopt >= FirstLongCode
                                                ? &FRules.Options[static_cast<std::size_t>(optopt - FirstLongCode)]
                                                : ByLetter(FRules, optopt);
            if (Rule) Option(*Rule, Typed, nullptr);
        } else if (const TOptionRule* const Rule = Code >= FirstLongCode
                                                       ? &FRules.Options[static_cast<std::size_t>(Code - FirstLongCode)]
                                                       : ByLetter(FRules, Code)) {
            const std::string Value = Given(optarg);
            Option(*Rule, Typed, optarg ? Value.c_str() : nullptr);
        }
    }
    // After "--".
    for (int I = optind; I < Argc; ++I)
        FTake({"", FArgs[static_cast<std::size_t>(I - 1)], true});
}

} // namespace

void ReadCommandLine(const std::vector<std::string>& Args, const TCommandLineRules& Rules,
                     const std::function<void(const TArgument&)>& Take)
{
    TReading(Args, Rules, Take).Read();
}
