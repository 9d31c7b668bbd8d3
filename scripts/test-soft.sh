#!/usr/bin/env bash
# Builds everything with the software arithmetic (-DTRIANGLE_SOFT_EXTENDED=ON: GNU MPFR computes
# the extended intermediates instead of the x87 unit) in build-soft/ and runs the tests there, to
# show the same pixels, traces and errors as the ordinary build. Aside, because they run in the
# ordinary build and this one would only repeat them: the soak and valgrind tests (labels soak,
# valgrind: minutes of the real program for memory growth and leaks), and the differential test
# (label differential), whose program holds both arithmetics side by side whatever the build chose.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-soft

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIANGLE_SOFT_EXTENDED=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
arithmetic=$("$build/tools/triangle-snapshot" --version | sed -n 's/^arithmetic: //p')
if [ "$arithmetic" != software ]; then
  echo "FAIL: build-soft uses the '$arithmetic' arithmetic, not software" >&2
  exit 1
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" -LE 'soak|valgrind|differential'
