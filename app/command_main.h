// SPDX-License-Identifier: MIT
#pragma once
// The main of the program and of each tool, in one place: the command line read by the rules of
// system/command_line.h, --help and --version answered, a usage error reported, and every error
// that ends the command (EExit) written as one line with the exit code chosen where it was found.

#include "system/checked_output.h"
#include "system/command_line.h"

#include <functional>
#include <string>
#include <vector>

// What a command prints for --help (its usage line, a blank line, then Help) and --version (Name,
// the version and the arithmetic), and after a usage error (Usage).
struct TCommandText {
    const char* Name;
    const char* Usage;
    const char* Help;
};

// The two requests every command answers; help goes before the version whichever comes first,
// as GNU programs do.
struct TStandardRequests {
    bool Help = false;
    bool Version = false;
};

// --help (with -h where ShortHelp) and --version, added to Rules.
void AddStandardOptions(TCommandLineRules& Rules, bool ShortHelp);

// Records Argument in Requests when it is --help or --version; false for any other.
bool TakeStandardOption(const TArgument& Argument, TStandardRequests& Requests);

// Runs a command: Parse reads the arguments (without the program's name) and returns the
// standard requests among them; Run does the command's work when neither is asked for, writing
// on Out, and returns its exit code. An EExit from either ends the command with its code, its
// message on standard error after "NAME: " (and after an EUsage the usage line); what Out was
// given is written first. A failed write on Out ends the command with 3 (FinishedExitCode).
int RunCommand(const TCommandText& Command, int Argc, char** Argv,
               const std::function<TStandardRequests(const std::vector<std::string>&)>& Parse,
               const std::function<int(TCheckedOutput&)>& Run);
