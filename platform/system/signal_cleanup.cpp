// SPDX-License-Identifier: MIT
#include "system/signal_cleanup.h"

#include "system/atomic_file.h"

#include <signal.h>

#include <csignal>

namespace {

void (*AlsoRemoveOnSignal)() = nullptr;

extern "C" void RemoveTemporariesAndEnd(int Signal)
{
    RemoveTemporariesNow();
    std::signal(Signal, SIG_DFL);
    // Blocked until the handler returns; then it ends the process as it would have.
    std::raise(Signal);
}

// The signals whose default action ends the process (Linux's signal(7)), but SIGXFSZ; SIGKILL
// cannot be caught. The real-time signals are added when the handlers are installed.
constexpr int EndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                 SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

void Install(int Signal)
{
    struct sigaction Old{};
    if (::sigaction(Signal, nullptr, &Old) != 0 || Old.sa_handler != SIG_DFL) return;
    struct sigaction Action{};
    Action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&Action.sa_mask);
    ::sigaction(Signal, &Action, nullptr);
}

} // namespace

void RemoveTemporariesNow() noexcept
{
    TAtomicFile::RemoveTemporaryFiles();
    if (AlsoRemoveOnSignal != nullptr) AlsoRemoveOnSignal();
}

void RemoveTemporariesOnSignals(void (*AlsoRemove)())
{
    AlsoRemoveOnSignal = AlsoRemove;
    for (const int Signal : EndingSignals)
        Install(Signal);
    for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
        Install(Signal);
    std::signal(SIGXFSZ, SIG_IGN);
}
