// SPDX-License-Identifier: MIT
#pragma once
// Memory that runs out where no handler of the program can catch it.

#include <string>

// Makes a std::bad_alloc that nothing catches (one thrown inside the window system's own code,
// which cannot pass exceptions on) end the process with one line on standard error, "Title: Out of
// memory (...)", and exit code 1, the temporary files and the runtime folder removed first
// (RemoveTemporariesNow), instead of an abort and its core dump. Any other exception that nothing
// catches ends the process as before. Call once, early in main.
void EndOnMemoryExhaustion(const std::string& Title);
