#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the ordinary build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
echo "== the tests under the sanitizers"
bash "$root/scripts/sanitize.sh"
bash "$root/scripts/test-soft.sh"
echo "== fuzzing"
bash "$root/scripts/fuzz.sh"
bash "$root/scripts/test-arm64.sh"
