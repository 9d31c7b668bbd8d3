// SPDX-License-Identifier: MIT
#pragma once
// The program's command line. The program reads no options but the two every Linux program
// answers, --help and --version; any other argument is ignored and the window opens.

#include "system/checked_output.h"

#include <string>
#include <vector>

enum class TProgramRequest { Window, Help, Version };

// Help when any argument is "--help", else Version when any is "--version", else Window.
TProgramRequest ProgramRequest(const std::vector<std::string>& Args);

// Writes what --help or --version asks for on Out and returns the program's exit code: 0, or 3
// when standard output could not be written (one line on standard error says why).
int AnswerRequest(TProgramRequest Request, TCheckedOutput& Out);

inline constexpr const char* ProgramUsage = "usage: triangle [--help] [--version]";
inline constexpr const char* ProgramHelp =
    "Opens the Triangle window. It greets you with \"Click on me!\"; every left click on its\n"
    "drawing area draws two blue axes and a red triangle, mapped from user coordinates onto the\n"
    "area's pixels. Close the window to end the program. Any other argument is ignored.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and the arithmetic that decides the pixels, and exit";
