// SPDX-License-Identifier: MIT
#pragma once
// A program the probe starts and owns: killed and reaped when the probe lets go of it early.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class TChildProcess {
public:
    // Starts Arguments[0] with the probe's environment; Exception when it cannot be started.
    explicit TChildProcess(const std::vector<std::string>& Arguments);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Id() const { return FId; }
    // True while it runs; reaps it once it has ended.
    bool Running();
    // Waits up to Timeout for it to end; its exit code, or Exception when it did not end in
    // time or was ended by a signal.
    int Wait(std::chrono::milliseconds Timeout);

private:
    pid_t FId = -1;
    bool FEnded = false;
    int FStatus = 0;
};
