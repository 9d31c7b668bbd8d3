// SPDX-License-Identifier: MIT
#include "bench/child_process.h"

#include "system/exceptions.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

// Forks and executes a program, then tracks it by process id until it is reaped once, by polling
// or by the destructor. Wait repeats Running, which stores the status that Wait decodes.
TChildProcess::TChildProcess(const std::vector<std::string>& Arguments)
{
    if (Arguments.empty()) throw Exception("No program to start");
    std::vector<char*> Argv;
    for (const std::string& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    FId = fork();
    if (FId < 0) throw Exception(std::string("Cannot fork: ") + std::strerror(errno));
    if (FId == 0) {
        execv(Argv[0], Argv.data());
        // _exit skips the exit handlers and stdio buffers inherited from the parent; a failed
        // execv thus shows up as exit code 127.
        _exit(127);
    }
}

TChildProcess::~TChildProcess()
{
    // Once reaped, the id may belong to another process, so it must not be signalled.
    if (FId <= 0 || FEnded) return;
    kill(FId, SIGKILL);
    waitpid(FId, nullptr, 0);
}

bool TChildProcess::Running()
{
    if (FEnded) return false;
    if (waitpid(FId, &FStatus, WNOHANG) == FId) FEnded = true;
    return !FEnded;
}

int TChildProcess::Wait(std::chrono::milliseconds Timeout)
{
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    while (Running()) {
        // Checked only while the child still runs, so one that has already ended succeeds even
        // with a zero Timeout.
        if (std::chrono::steady_clock::now() > Deadline) throw Exception("The program did not end in time");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFSIGNALED(FStatus)) throw Exception("The program was ended by signal " + std::to_string(WTERMSIG(FStatus)));
    return WEXITSTATUS(FStatus);
}
