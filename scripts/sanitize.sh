#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer, on the software
# arithmetic (GNU MPFR computes the extended intermediates: the whole test suite then shows the
# same pixels, traces and errors without the x87 unit) (the CMake preset sanitize, in
# build-sanitize/) and runs the tests there (the test preset sanitize), aside from the
# tests of the real program on display servers (soak, valgrind and Wayland: not even built here;
# end-to-end and package), which belong to the ordinary build. The preset's environment makes any
# sanitizer report fail the test it occurs in, with its stack; the tests' discovery runs the test
# programs at build time, so the build has it too. The build holds the fuzz targets as well:
# bash scripts/fuzz.sh --preset sanitize runs them.
#
#   bash scripts/sanitize.sh [--build-only]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"

preset_configure sanitize
preset_build sanitize
arithmetic=$("$(preset_dir sanitize)/tools/pixland-snapshot" --version | sed -n 's/^arithmetic: //p')
if [ "$arithmetic" != software ]; then
  echo "FAIL: build-sanitize uses the '$arithmetic' arithmetic, not software" >&2
  exit 1
fi
[ "${1:-}" = --build-only ] || preset_test sanitize
