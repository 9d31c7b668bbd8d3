// SPDX-License-Identifier: MIT
#pragma once
// The program's command line. The program reads no options but the two every Linux program
// answers, --help and --version; any other argument is ignored and the window opens.

#include "app/command_main.h"

#include <string>
#include <vector>

// The program's requests among Args: --help, --version or neither (the window). Every other
// argument is skipped, an unknown option or not; after "--" none is an option.
TStandardRequests ProgramRequests(const std::vector<std::string>& Args);

enum class TProgramRequest { Window, Help, Version };

// Help when --help is given, else Version when --version is, else Window.
TProgramRequest ProgramRequest(const std::vector<std::string>& Args);

inline constexpr const char* ProgramUsage = "usage: pixland [--help] [--version]";
inline constexpr const char* ProgramHelp =
    "Opens the Triangle window. It greets you with \"Click on me!\"; every left click on its\n"
    "drawing area draws two blue axes and a red triangle, mapped from user coordinates onto the\n"
    "area's pixels. Close the window to end the program. Any other argument is ignored.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and the arithmetic that decides the pixels, and exit";

inline constexpr TCommandText ProgramCommand{"pixland", ProgramUsage, ProgramHelp};
