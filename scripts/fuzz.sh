#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a bounded time from a copy of its seed
# corpus and saved regressions, the targets side by side when there are cores enough. Fails when
# any target finds a crash or a broken property, and copies the input that caused it to
# tests/fuzz/regressions/<target>/, where the ordinary test run replays it once committed.
#
#   bash scripts/fuzz.sh [SECONDS] [--preset PRESET]
# SECONDS per target: the argument, else $FUZZ_SECONDS, else 60. PRESET: the CMake preset whose
# build holds the targets: fuzz (the default, build-fuzz/: the targets alone) or sanitize
# (build-sanitize/, where scripts/sanitize.sh builds them with everything else).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
seconds=${FUZZ_SECONDS:-60} preset=fuzz
while [ $# -gt 0 ]; do
  case $1 in
  --preset) preset=$2; shift 2 ;;
  *) seconds=$1; shift ;;
  esac
done
build=$(preset_dir "$preset")
targets=(form_reader arithmetic points_reader)

bash "$root/scripts/setup.sh"
preset_configure "$preset"
preset_build "$preset" "" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# fuzz TARGET: runs the target for the given seconds; its output in $build/fuzz-TARGET.log.
fuzz() {
  local target=$1
  local corpus=$build/corpus/$target artifacts=$build/artifacts/$target
  rm -rf "$corpus" "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp "$root/tests/fuzz/corpus/$target/." "$corpus/" -r
  if [ -d "$root/tests/fuzz/regressions/$target" ]; then
    cp "$root/tests/fuzz/regressions/$target/." "$corpus/" -r
  fi
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$artifacts/")
  if [ "$target" = form_reader ]; then
    cp "$root/app/draw2d.form" "$corpus/"
    options+=(-dict="$root/tests/fuzz/form_reader.dict")
  fi
  "$build/tests/fuzz/fuzz_$target" "${options[@]}" "$corpus" >"$build/fuzz-$target.log" 2>&1
}

# As many targets at once as there are cores.
pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 1; done
  echo "== fuzz_$target: $seconds s"
  fuzz "$target" &
  pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
  target=${targets[i]}
  if wait "${pids[i]}"; then
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$build/fuzz-$target.log" |
      sed "s/^/fuzz_$target: /" || true
  else
    cat "$build/fuzz-$target.log"
    failed+=("$target")
    mkdir -p "$root/tests/fuzz/regressions/$target"
    for input in "$build/artifacts/$target"/*; do
      [ -f "$input" ] || continue
      cp "$input" "$root/tests/fuzz/regressions/$target/"
      echo "saved tests/fuzz/regressions/$target/$(basename "$input")"
    done
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing found nothing in ${#targets[@]} targets, $seconds s each"
