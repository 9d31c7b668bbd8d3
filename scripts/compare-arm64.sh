#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The same output on x86-64 and ARM64: runs triangle-snapshot --trace and triangle-explain at a
# table of sizes from the developers' build (build/) and, under qemu-user, from the ARM64 cross
# build (build-arm64/, scripts/test-arm64.sh), and compares their output line for line, and the
# drawn surfaces and maps pixel for pixel. Both builds must be there.
#
#   bash scripts/compare-arm64.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
build=$(preset_dir arm64)
host=$(preset_dir dev)
start=$SECONDS
tools=(triangle-snapshot triangle-explain)
for tool in "${tools[@]}"; do
  for folder in "$host" "$build"; do
    [ -x "$folder/tools/$tool" ] || {
      echo "compare-arm64.sh: $folder/tools/$tool is missing: bash scripts/build.sh and bash scripts/test-arm64.sh build it" >&2
      exit 1
    }
  done
done
run() { qemu-aarch64 "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
compare() { # NAME: compares $work/NAME.x86-64 with $work/NAME.arm64
  if diff -u "$work/$1.x86-64" "$work/$1.arm64" >"$work/$1.diff"; then
    echo "same: $1 ($(wc -l <"$work/$1.x86-64") lines)"
  else
    echo "DIFFERENT: $1" >&2
    head -n 40 "$work/$1.diff" >&2
    failures=$((failures + 1))
  fi
}

# Sizes around the design's 270 x 275 and the stored offsets' turning points, tiny and empty
# areas (errors among them), and large screens.
sides=(0 1 2 3 7 50 109 110 111 200 269 270 271 274 275 300 399 400 1000 1080 1920)
steps=()
for w in "${sides[@]}"; do
  for h in "${sides[@]}"; do
    steps+=("size=${w}x$h" click)
  done
done
steps+=(size=3840x2160 click size=2160x3840 click size=65535x2 click size=2x65535 click)
# Exit code 1 (a handler raised an error) is part of the output compared.
for arch in x86-64 arm64; do
  if [ "$arch" = arm64 ]; then snapshot=(run "$build/tools/triangle-snapshot"); else snapshot=("$host/tools/triangle-snapshot"); fi
  status=0
  "${snapshot[@]}" --trace "${steps[@]}" >"$work/trace.$arch" 2>"$work/trace-errors.$arch" || status=$?
  echo "exit $status" >>"$work/trace-errors.$arch"
  "${snapshot[@]}" --surface "$work/surface-$arch.png" size=269x274 click size=1000x1080 click \
    >/dev/null 2>&1
  convert "$work/surface-$arch.png" rgb:"$work/surface-$arch.rgb"
done
compare trace
compare trace-errors
if cmp -s "$work/surface-x86-64.rgb" "$work/surface-arm64.rgb"; then
  echo "same: the surface after clicks at 269 x 274 and 1000 x 1080, pixel for pixel"
else
  echo "DIFFERENT: the surface after clicks at 269 x 274 and 1000 x 1080" >&2
  failures=$((failures + 1))
fi

for arch in x86-64 arm64; do
  if [ "$arch" = arm64 ]; then explain=(run "$build/tools/triangle-explain"); else explain=("$host/tools/triangle-explain"); fi
  : >"$work/explain.$arch"
  for size in 270x275 269x274 300x200 0x0 1x1 111x110 1920x1080; do
    status=0
    "${explain[@]}" "$size" >>"$work/explain.$arch" 2>&1 || status=$?
    echo "exit $status" >>"$work/explain.$arch"
  done
  "${explain[@]}" --map "$work/map-$arch.png" 300x300 >/dev/null
  convert "$work/map-$arch.png" rgb:"$work/map-$arch.rgb"
done
compare explain
if cmp -s "$work/map-x86-64.rgb" "$work/map-arm64.rgb"; then
  echo "same: the map of every size up to 300 x 300, pixel for pixel"
else
  echo "DIFFERENT: the map of every size up to 300 x 300" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: ARM64 draws what x86-64 draws ($((SECONDS - start)) s)"
