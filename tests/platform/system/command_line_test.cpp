// SPDX-License-Identifier: MIT
#include "system/command_line.h"

#include "system/exit_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What ReadCommandLine handed over, one word an argument ("--out=a.png", "operand", "--=after"),
// or the message of its usage error.
std::string Read(const std::vector<std::string>& Args, bool SkipUnknown = false)
{
    TCommandLineRules Rules;
    // "--out" is also the start of "--outline", so the cases can show that "--outl" and "--ou"
    // match neither. A null third field goes with an option that takes no value; otherwise its
    // text ends the "needs" message.
    Rules.Options = {{"--out", 0, "a file name"}, {"--outline", 0, nullptr}, {"--help", 'h', nullptr}};
    // The size test comes first, so Arg[1] is not read for "-" or an empty argument. "-5" passes
    // as an operand, "-" does not.
    Rules.IsOperand = [](std::string_view Arg) { return Arg.size() > 1 && Arg[1] >= '0' && Arg[1] <= '9'; };
    Rules.SkipUnknown = SkipUnknown;
    std::string Result;
    try {
        ReadCommandLine(Args, Rules, [&](const TArgument& Arg) {
            Result += (Arg.Option.empty() ? (Arg.AfterOptions ? "--=" : "") : Arg.Option + "=") + Arg.Value + " ";
        });
    } catch (const EUsage& Error) {
        // Appended, so that arguments handed over before the error stay visible: "a --frob b"
        // gives "a " and then the message.
        Result += Error.Message();
    }
    return Result;
}

TEST(CommandLine, TakesOnlyTheDocumentedFormsInTheirOrder)
{
    // In "-hx" the h arrives as --help before the x fails, and the error names the whole argument.
    const struct {
        std::vector<std::string> Args;
        std::string Read;
    } Cases[] = {
        {{"a", "--out", "x.png", "b", "--outline", "-h"}, "a --out=x.png b --outline= --help= "},
        // A value is the next argument, whatever it starts with.
        {{"--out", "--outline"}, "--out=--outline "},
        {{"--", "--out", "-h"}, "--=--out --=-h "},
        {{"-5", "x"}, "-5 x "},
        {{"--out"}, "option '--out' needs a file name"},
        {{"--out", ""}, "option '--out' needs a file name"},
        {{"--ou", "x.png"}, "unknown option '--ou'"},
        {{"--outl"}, "unknown option '--outl'"},
        {{"--out=x.png"}, "unknown option '--out=x.png'"},
        {{"--help=1"}, "unknown option '--help=1'"},
        {{"-hx"}, "--help= unknown option '-hx'"},
        {{"-"}, "unknown option '-'"},
        {{"a", "--frob", "b"}, "a unknown option '--frob'"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Read(Case.Args), Case.Read) << Case.Read;
    // Skipped arguments leave neither text nor error.
    EXPECT_EQ(Read({"--frob", "-x", "--help", "--ou"}, true), "--help= ");
}

} // namespace
