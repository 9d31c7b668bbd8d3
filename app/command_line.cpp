// SPDX-License-Identifier: MIT
#include "app/command_line.h"

// The reader passes each argument it accepts to a callback that sets flags, and those flags are
// then ranked into one outcome.
TStandardRequests ProgramRequests(const std::vector<std::string>& Args)
{
    TCommandLineRules Rules;
    // Without the short form, -h is skipped like any other unknown argument.
    AddStandardOptions(Rules, false);
    Rules.SkipUnknown = true;
    TStandardRequests Requests;
    ReadCommandLine(Args, Rules, [&](const TArgument& Argument) { TakeStandardOption(Argument, Requests); });
    return Requests;
}

TProgramRequest ProgramRequest(const std::vector<std::string>& Args)
{
    const TStandardRequests Requests = ProgramRequests(Args);
    return Requests.Help      ? TProgramRequest::Help
           : Requests.Version ? TProgramRequest::Version
                              : TProgramRequest::Window;
}
