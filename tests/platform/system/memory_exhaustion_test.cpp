// SPDX-License-Identifier: MIT
#include "system/memory_exhaustion.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

namespace {

// An exception nothing catches, thrown where the window system's code would have it: a thread's
// function, which cannot pass it on. Memory that ran out is one line and exit code 1; anything
// else still aborts.
TEST(MemoryExhaustion, UncaughtIsOneLineAndExitCodeOne)
{
    EXPECT_EXIT(
        {
            EndOnMemoryExhaustion("pixland");
            std::thread([] { throw std::bad_alloc(); }).join();
        },
        testing::ExitedWithCode(1),
        "^pixland: Out of memory \\(a limit of the process's memory, ulimit -v, may be reached\\)\n$");
    EXPECT_DEATH(
        {
            EndOnMemoryExhaustion("pixland");
            std::thread([] { throw std::logic_error("a fault"); }).join();
        },
        "a fault");
}

} // namespace
