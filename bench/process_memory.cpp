// SPDX-License-Identifier: MIT
#include "bench/process_memory.h"

#include "system/exceptions.h"

#include <filesystem>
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
    const std::filesystem::path Tasks = "/proc/" + std::to_string(Process) + "/task";
    std::error_code Error;
    long long Total = 0;
    // Threads that end while they are read are skipped: what they ran is lost with them.
    for (const auto& Task : std::filesystem::directory_iterator(Tasks, Error)) {
        std::ifstream Stat(Task.path() / "schedstat");
        long long OnProcessor = 0;
        if (Stat >> OnProcessor) Total += OnProcessor;
    }
    if (Error) throw Exception("Cannot read " + Tasks.string() + ": " + Error.message());
    return Total;
}
