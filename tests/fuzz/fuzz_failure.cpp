// SPDX-License-Identifier: MIT
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

// Prints the message and flushes it before aborting, since abort may not flush.
void FuzzFailure(const std::string& What)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", What.c_str());
    std::fflush(stderr);
    std::abort();
}
