#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one libFuzzer target for a bounded time, from a copy of its seed corpus and its saved
# regressions; the fuzz tests (label fuzz, tests/fuzz) call it. Fails when the target finds a crash
# or a broken property, and copies the input that caused it to tests/fuzz/regressions/NAME/, where
# the ordinary tests replay it once committed.
#
#   bash scripts/fuzz-target.sh PROGRAM NAME [--seed FILE]... [LIBFUZZER_OPTION...]
# The time: $FUZZ_SECONDS, else 60. The corpus, the artifacts and the log go to the program's folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$1 name=$2
shift 2
seeds=()
while [ "${1:-}" = --seed ]; do
  seeds+=("$2")
  shift 2
done
seconds=${FUZZ_SECONDS:-60}
work=$(dirname "$program")
corpus=$work/corpus/$name artifacts=$work/artifacts/$name log=$work/fuzz-$name.log
rm -rf "$corpus" "$artifacts"
mkdir -p "$corpus" "$artifacts"
cp -r "$root/tests/fuzz/corpus/$name/." "$corpus/"
[ ! -d "$root/tests/fuzz/regressions/$name" ] || cp -r "$root/tests/fuzz/regressions/$name/." "$corpus/"
[ ${#seeds[@]} -eq 0 ] || cp "${seeds[@]}" "$corpus/"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "fuzz_$name: $seconds s"
if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$@" "$corpus" >"$log" 2>&1; then
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$log" | sed "s/^/fuzz_$name: /" || true
  exit 0
fi
cat "$log"
mkdir -p "$root/tests/fuzz/regressions/$name"
for input in "$artifacts"/*; do
  [ -f "$input" ] || continue
  cp "$input" "$root/tests/fuzz/regressions/$name/"
  echo "saved tests/fuzz/regressions/$name/$(basename "$input")"
done
exit 1
