// SPDX-License-Identifier: MIT
#pragma once
// The resident memory and the processor time of a running process, as the kernel reports them
// under /proc/PID.

#include <sys/types.h>

struct TProcessMemory {
    long ResidentKiB = 0; // VmRSS: resident now
    long PeakKiB = 0;     // VmHWM: the most that was ever resident
};

// Exception when the process is gone or the kernel reports neither value.
TProcessMemory ReadProcessMemory(pid_t Process);

// The processor time all threads of the process have run so far, in nanoseconds (schedstat);
// Exception when the process is gone.
long long ReadProcessorTime(pid_t Process);
