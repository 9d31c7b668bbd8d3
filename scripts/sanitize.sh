#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (gcc) in build-asan/
# and runs the tests there, aside from the end-to-end, soak and valgrind ones (labels e2e, soak,
# valgrind), which run real programs for minutes and belong to the ordinary build. Any sanitizer report fails
# the test it occurs in, with its stack.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIANGLE_SANITIZE=ON >/dev/null
# The tests' discovery runs the test programs at build time, so the options hold from here on.
# A failed allocation must come back as null: the program reports it as EOutOfMemory, and a test
# provokes one with a surface too large to allocate.
export ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
cmake --build "$build" -j2
cd "$build"
ctest --output-on-failure -j2 -LE 'e2e|soak|valgrind'
