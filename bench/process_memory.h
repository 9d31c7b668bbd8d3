// SPDX-License-Identifier: MIT
#pragma once
// The resident memory (as the kernel reports it under /proc/PID) and the processor time of a
// running process.

#include <sys/types.h>

struct TProcessMemory {
    long ResidentKiB = 0; // VmRSS: resident now
    long PeakKiB = 0;     // VmHWM: the most that was ever resident
};

// Exception when the process is gone or the kernel reports neither value.
TProcessMemory ReadProcessMemory(pid_t Process);

// The processor time all threads of the process have run so far, those that have ended
// included, in nanoseconds (its CPU-time clock); Exception when the process is gone.
long long ReadProcessorTime(pid_t Process);
