// SPDX-License-Identifier: MIT
#include "system/signal_cleanup.h"

#include "system/atomic_file.h"

#include <signal.h>

#include <csignal>

namespace {

void (*AlsoRemoveOnSignal)() = nullptr;

extern "C" void RemoveTemporariesAndEnd(int Signal)
{
    TAtomicFile::RemoveTemporaryFiles();
    if (AlsoRemoveOnSignal != nullptr) AlsoRemoveOnSignal();
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

} // namespace

void RemoveTemporariesOnSignals(void (*AlsoRemove)())
{
    AlsoRemoveOnSignal = AlsoRemove;
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction Old {};
        if (::sigaction(Signal, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
        struct sigaction Action {};
        Action.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&Action.sa_mask);
        ::sigaction(Signal, &Action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}
