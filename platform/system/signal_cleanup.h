// SPDX-License-Identifier: MIT
#pragma once
// What the program and its tools leave behind when a signal ends them: nothing.

// Installs handlers that remove every temporary file of a TAtomicFile still open, call AlsoRemove
// (if given; it must be async-signal-safe), and then end the process as the signal would have,
// for every signal whose default action ends the process: SIGTERM, SIGINT and SIGHUP, but also
// SIGQUIT (with its core dump), SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, the processor's faults, the
// real-time signals and the rest. A signal the process did not start with at its default action
// keeps what it had: one ignored (nohup), or one that a sanitizer handles. Call once, early in
// main.
//
// SIGXFSZ, which would end the process silently at the file-size limit (ulimit -f) and leave the
// temporary file, is ignored instead: the write then fails with "File too large" as any other
// failed write does, and is reported and cleaned up as one.
void RemoveTemporariesOnSignals(void (*AlsoRemove)() = nullptr);

// What the handlers remove, at once: for a process about to end without its exit handlers
// (_exit). Async-signal-safe.
void RemoveTemporariesNow() noexcept;
