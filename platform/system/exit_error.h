// SPDX-License-Identifier: MIT
#pragma once
// The errors that end a command-line tool, each with the exit code chosen where it is found; the
// tool's main (RunCommand, app/command_line.h) writes the message and ends with that code.

#include "system/exceptions.h"

class EExit : public Exception {
public:
    EExit(const std::string& Message, int ExitCode) : Exception(Message), FExitCode(ExitCode) {}
    int ExitCode() const { return FExitCode; }

private:
    int FExitCode;
};

// What the user gave cannot be used: a line of points that is no point, points that cannot be
// read. Exit code 2.
class EBadInput : public EExit {
public:
    explicit EBadInput(const std::string& Message) : EExit(Message, 2) {}
};

// A bad command line: exit code 2, and the usage line after the message.
class EUsage : public EBadInput {
public:
    using EBadInput::EBadInput;
};
