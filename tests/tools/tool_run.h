// SPDX-License-Identifier: MIT
#pragma once
// Runs a built tool as a user would, through the shell, and keeps what it printed and its exit code.

#include <string>

struct TToolRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs Command (a shell command line) with standard output and standard error each to a pipe.
TToolRun RunTool(const std::string& Command);

// Runs Command with standard output and standard error on a new terminal; Out holds everything
// printed there.
TToolRun RunOnTerminal(const std::string& Command);
