// SPDX-License-Identifier: MIT
#include "compare/shared_work.h"

#include "arithmetic/float_env.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Enough blocks for an even share when one thread is slowed by other work on the machine, few
// enough that handing them out costs nothing against the work.
constexpr int BlocksPerThread = 16;

class TSharedWork {
public:
    TSharedWork(int Count, int Threads, const std::function<void(int)>& Item)
        : FCount(Count), FBlock(std::max(1, Count / (Threads * BlocksPerThread))), FItem(Item)
    {
    }

    // Takes blocks until none is left or an error at a smaller index makes the rest useless;
    // false once the work has ended.
    bool DoBlock()
    {
        const int Begin = FNext.fetch_add(FBlock);
        if (Begin >= FCount || Begin > FFailed.load()) return false;
        const int End = std::min(FCount, Begin + FBlock);
        for (int Index = Begin; Index < End; ++Index) {
            if (Index > FFailed.load()) return false;
            try {
                FItem(Index);
            } catch (...) {
                Fail(Index, std::current_exception());
                return false;
            }
        }
        FDone.fetch_add(End - Begin);
        return true;
    }

    void RunThread()
    {
        const TFloatEnvironmentScope Environment;
        while (DoBlock()) {
        }
    }

    void Fail(int Index, std::exception_ptr Error)
    {
        const std::lock_guard Lock(FErrorMutex);
        if (Index >= FFailed.load()) return;
        FFailed.store(Index);
        FError = std::move(Error);
    }

    int Done() const { return FDone.load(); }
    std::exception_ptr Error() const { return FError; }

private:
    const int FCount;
    const int FBlock;
    const std::function<void(int)>& FItem;
    std::atomic<int> FNext{0};
    std::atomic<int> FDone{0};
    // The smallest index whose item raised, INT_MAX while none has; a progress report's error
    // counts as index -1, before every item.
    std::atomic<int> FFailed{INT_MAX};
    std::mutex FErrorMutex;
    std::exception_ptr FError;
};

} // namespace

int WorkThreads(int Requested)
{
    if (Requested > 0) return Requested;
    // The processors this process may run on (taskset, a container's share), not all the system has.
    cpu_set_t Allowed;
    if (::sched_getaffinity(0, sizeof Allowed, &Allowed) == 0) return std::max(1, CPU_COUNT(&Allowed));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void ShareWork(int Count, int Threads, const std::function<void(int Index)>& Item,
               const std::function<void(int Done)>& Progress)
{
    if (Count <= 0) return;
    const int ThreadCount = std::min(WorkThreads(Threads), Count);
    TSharedWork Work(Count, ThreadCount, Item);
    {
        std::vector<std::jthread> Others;
        Others.reserve(static_cast<std::size_t>(ThreadCount - 1));
        // A thread the system cannot start (no memory for its stack, a limit on processes) leaves
        // its share to those that run.
        try {
            for (int I = 1; I < ThreadCount; ++I)
                Others.emplace_back([&Work] { Work.RunThread(); });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        // The calling thread already runs in the program's environment.
        while (Work.DoBlock()) {
            if (!Progress) continue;
            try {
                Progress(Work.Done());
            } catch (...) {
                Work.Fail(-1, std::current_exception());
            }
        }
    }
    if (Work.Error()) std::rethrow_exception(Work.Error());
    if (Progress) Progress(Count);
}
