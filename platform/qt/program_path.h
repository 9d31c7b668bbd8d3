// SPDX-License-Identifier: MIT
#pragma once
// Where the running program's file is.

#include <string>

// The absolute path of the running program's file, from /proc/self/exe. Exception when the
// system does not tell.
std::string ProgramPath();
