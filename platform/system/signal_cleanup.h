// SPDX-License-Identifier: MIT
#pragma once
// What the command-line tools leave behind when SIGTERM, SIGINT or SIGHUP ends them: nothing.

// Installs handlers that remove every temporary file of a TAtomicFile still open, call AlsoRemove
// (if given; it must be async-signal-safe), and then end the process as the signal would have. A
// signal ignored when the process started (nohup) stays ignored. Call once, early in main.
void RemoveTemporariesOnSignals(void (*AlsoRemove)() = nullptr);
