// SPDX-License-Identifier: MIT
#include "app/command_main.h"

#include "app/version_text.h"
#include "system/exit_error.h"

#include <unistd.h>

#include <iostream>

// Runs a command from its arguments to its exit code: parsing fills two flags, which select the
// help text, the version text or the work itself. Errors of type EExit from parsing or work meet
// in one handler, and both paths end in the same check of the output.
void AddStandardOptions(TCommandLineRules& Rules, bool ShortHelp)
{
    Rules.Options.push_back({"--help", ShortHelp ? 'h' : '\0', nullptr});
    Rules.Options.push_back({"--version", '\0', nullptr});
}

bool TakeStandardOption(const TArgument& Argument, TStandardRequests& Requests)
{
    // The assignment is also the result, so a match sets the flag and returns true.
    if (Argument.Option == "--help") return Requests.Help = true;
    if (Argument.Option == "--version") return Requests.Version = true;
    return false;
}

int RunCommand(const TCommandText& Command, int Argc, char** Argv,
               const std::function<TStandardRequests(const std::vector<std::string>&)>& Parse,
               const std::function<int(TCheckedOutput&)>& Run)
{
    // Declared outside the try block because the handler and the final check still use it.
    TCheckedOutput Out(STDOUT_FILENO, "standard output");
    int ExitCode = 0;
    try {
        const TStandardRequests Requests = Parse(std::vector<std::string>(Argv + 1, Argv + Argc));
        if (Requests.Help)
            Out << Command.Usage << "\n\n" << Command.Help << '\n';
        else if (Requests.Version)
            Out << VersionText(Command.Name);
        else
            ExitCode = Run(Out);
    } catch (const EExit& Error) {
        Out.flush();
        std::cerr << Command.Name << ": " << Error.Message() << '\n';
        if (dynamic_cast<const EUsage*>(&Error)) std::cerr << Command.Usage << '\n';
        ExitCode = Error.ExitCode();
    }
    return FinishedExitCode(Out, Command.Name, ExitCode);
}
