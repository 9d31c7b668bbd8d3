// SPDX-License-Identifier: MIT
#include "system/memory_exhaustion.h"

#include "system/exceptions.h"
#include "system/signal_cleanup.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>

namespace {

// Made in advance: when memory has run out, the line cannot be.
std::string Line;
std::terminate_handler Previous = nullptr;

[[noreturn]] void Terminate()
{
    if (const std::exception_ptr Current = std::current_exception()) {
        try {
            std::rethrow_exception(Current);
        } catch (const std::bad_alloc&) {
            // One write, so that the line is not interleaved with another writer's.
            [[maybe_unused]] const ssize_t Written = ::write(STDERR_FILENO, Line.data(), Line.size());
            RemoveTemporariesNow();
            ::_exit(EXIT_FAILURE);
        } catch (...) {
        }
    }
    Previous ? Previous() : std::abort();
    std::abort();
}

} // namespace

void EndOnMemoryExhaustion(const std::string& Title)
{
    Line = Title + ": " + EOutOfMemory().Message() + " (a limit of the process's memory, ulimit -v, may be reached)\n";
    Previous = std::set_terminate(Terminate);
}
