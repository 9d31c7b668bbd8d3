// SPDX-License-Identifier: MIT
#pragma once
// What the program and its tools leave behind when SIGTERM, SIGINT or SIGHUP ends them: nothing.

// Installs handlers that remove every temporary file of a TAtomicFile still open, call AlsoRemove
// (if given; it must be async-signal-safe), and then end the process as the signal would have. A
// signal ignored when the process started (nohup) stays ignored. Call once, early in main.
//
// SIGXFSZ, which would end the process silently at the file-size limit (ulimit -f) and leave the
// temporary file, is ignored instead: the write then fails with "File too large" as any other
// failed write does, and is reported and cleaned up as one.
void RemoveTemporariesOnSignals(void (*AlsoRemove)() = nullptr);
