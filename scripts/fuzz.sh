#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time from a
# copy of its seed corpus and saved regressions. Fails on the first crash or broken property of
# any target and copies the input that caused it to tests/fuzz/regressions/<target>/, where the
# ordinary test run replays it once committed.
#
#   bash scripts/fuzz.sh [SECONDS]     seconds per target: the argument, else $FUZZ_SECONDS, else 60
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${FUZZ_SECONDS:-60}}
build=$root/build-fuzz
targets=(form_reader arithmetic)

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTRIANGLE_BUILD_WINDOW=OFF -DTRIANGLE_BUILD_TESTS=OFF -DTRIANGLE_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  rm -rf "$corpus" "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp "$root/tests/fuzz/corpus/$target/." "$corpus/" -r
  if [ -d "$root/tests/fuzz/regressions/$target" ]; then
    cp "$root/tests/fuzz/regressions/$target/." "$corpus/" -r
  fi
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$artifacts/")
  if [ "$target" = form_reader ]; then
    cp "$root/app/draw2d.form" "$corpus/"
    options+=(-dict="$root/tests/fuzz/form_reader.dict")
  fi
  echo "== fuzz_$target: $seconds s"
  if ! "$build/tests/fuzz/fuzz_$target" "${options[@]}" "$corpus"; then
    failed+=("$target")
    mkdir -p "$root/tests/fuzz/regressions/$target"
    for input in "$artifacts"/*; do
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
