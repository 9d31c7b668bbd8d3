#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a bounded time (the tests of label fuzz,
# as many at once as there are cores; scripts/fuzz-target.sh runs one). A target that finds a fault
# fails, and the input is saved to tests/fuzz/regressions/<target>/.
#
#   bash scripts/fuzz.sh [SECONDS] [--preset PRESET]
# SECONDS per target: the argument, else $FUZZ_SECONDS, else 60. PRESET: the CMake preset whose
# build holds the targets: fuzz (the default, build-fuzz/: the targets alone) or sanitize
# (build-sanitize/, where scripts/sanitize.sh builds them with everything else; the test command's
# fuzz stage runs them there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
preset=fuzz
while [ $# -gt 0 ]; do
  case $1 in
  --preset) preset=$2; shift 2 ;;
  *) export FUZZ_SECONDS=$1; shift ;;
  esac
done
preset_configure "$preset"
preset_build "$preset" "" --target fuzz_targets
ctest --test-dir "$(preset_dir "$preset")" -L '^fuzz$' -j "$(nproc)" --output-on-failure
