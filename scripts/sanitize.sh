#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer (the CMake preset
# sanitize, in build-sanitize/) and runs the tests there (the test preset sanitize), aside from the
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

bash "$root/scripts/setup.sh"
preset_configure sanitize
preset_build sanitize
[ "${1:-}" = --build-only ] || preset_test sanitize
