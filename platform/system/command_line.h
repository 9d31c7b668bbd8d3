// SPDX-License-Identifier: MIT
#pragma once
// A command line read by the C library's getopt_long, the same way for the program and each tool:
// long options (--window), short ones where given (-h), each value in the argument after its
// option, "--" to end the options. Only the documented forms are taken: an abbreviation
// (--win), a value joined on (--window=...) and an empty value are errors like any unknown
// option, so that what a manual page shows is all a command line may say.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One option: its long name with the dashes ("--window"), the letter of a short form (0 for
// none), and for an option that takes a value, what the message of a missing one asks for ("a
// value", "a file name"; nullptr for none).
struct TOptionRule {
    const char* Name;
    char Letter;
    const char* ValueName;
};

// One argument as read, in the order given: an option by its long name with its value, or an
// operand (Option empty).
struct TArgument {
    std::string Option;
    std::string Value;
    // An operand after "--".
    bool AfterOptions = false;
};

struct TCommandLineRules {
    std::vector<TOptionRule> Options;
    // Before "--", an argument starting with '-' that is an operand all the same ("-1x5", a bad
    // size rather than an unknown option); none when empty.
    std::function<bool(std::string_view)> IsOperand;
    // Unknown options are skipped instead of refused (the program, which ignores them).
    bool SkipUnknown = false;
};

// Hands each of Args (without the program's name) to Take, in order. Throws EUsage ("unknown
// option '--frobnicate'", "option '--map' needs a file name") for what Rules do not take, when it
// comes to it: what Take throws for an argument before it wins.
void ReadCommandLine(const std::vector<std::string>& Args, const TCommandLineRules& Rules,
                     const std::function<void(const TArgument&)>& Take);
