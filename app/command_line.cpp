// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "app/version_text.h"

#include <algorithm>

TProgramRequest ProgramRequest(const std::vector<std::string>& Args)
{
    const auto Given = [&](const char* Option) { return std::find(Args.begin(), Args.end(), Option) != Args.end(); };
    if (Given("--help")) return TProgramRequest::Help;
    if (Given("--version")) return TProgramRequest::Version;
    return TProgramRequest::Window;
}

int AnswerRequest(TProgramRequest Request, TCheckedOutput& Out)
{
    if (Request == TProgramRequest::Help) Out << ProgramUsage << "\n\n" << ProgramHelp << '\n';
    if (Request == TProgramRequest::Version) Out << VersionText("triangle");
    return FinishedExitCode(Out, "triangle", 0);
}
