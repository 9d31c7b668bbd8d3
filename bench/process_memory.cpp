// SPDX-License-Identifier: MIT
#include "bench/process_memory.h"

#include "system/exceptions.h"

#include <time.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

TProcessMemory ReadProcessMemory(pid_t Process)
{
    const std::string Path = "/proc/" + std::to_string(Process) + "/status";
    std::ifstream StatusFile(Path);
    if (!StatusFile) throw Exception("Cannot read " + Path);
    TProcessMemory Memory;
    bool Resident = false, Peak = false;
    // Lines such as "VmRSS:	   51234 kB".
    for (std::string Line; std::getline(StatusFile, Line);) {
        std::istringstream Fields(Line);
        std::string Name;
        long KiB = 0;
        if (!(Fields >> Name >> KiB)) continue;
        if (Name == "VmRSS:") {
            Memory.ResidentKiB = KiB;
            Resident = true;
        } else if (Name == "VmHWM:") {
            Memory.PeakKiB = KiB;
            Peak = true;
        }
    }
    if (!Resident || !Peak) throw Exception(Path + " holds no VmRSS or VmHWM");
    return Memory;
}

long long ReadProcessorTime(pid_t Process)
{
    // The process's processor-time clock counts every thread it has run, those that have ended
    // too (a thread's own schedstat goes with it), to the nanosecond.
    clockid_t Clock{};
    if (const int Error = clock_getcpuclockid(Process, &Clock); Error != 0)
        throw Exception("Cannot read the processor time of process " + std::to_string(Process) + ": " +
                        std::strerror(Error));
    timespec Time{};
    if (clock_gettime(Clock, &Time) != 0)
        throw Exception("Cannot read the processor time of process " + std::to_string(Process) + ": " +
                        std::strerror(errno));
    return static_cast<long long>(Time.tv_sec) * 1000000000LL + Time.tv_nsec;
}
