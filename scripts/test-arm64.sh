#!/usr/bin/env bash
# The program on ARM64, from an x86-64 Debian machine: installs Debian's cross toolchain, the arm64
# multiarch libraries and qemu-user, cross-builds everything into build-arm64/ (the software
# arithmetic: an ARM64 processor has no x87 unit), runs under qemu-user every test that needs no
# display, then runs triangle-snapshot --trace (and triangle-explain, where it is built) at a table
# of sizes on both processors and compares their output line for line, and the drawn surfaces
# pixel for pixel.
#
# Not run under qemu: the end-to-end, package and valgrind tests (labels e2e, package, valgrind:
# they drive the program on an X server, and valgrind is for the build machine's processor), the
# soak (label soak: 10,000 clicks, far too slow when every instruction is emulated), the
# differential test (built only where the x87 unit is), and the two tests that run the programs
# straight from a shell script (the README's trace and the manual page's options), which this
# machine cannot start without registering qemu with the kernel; the comparison below covers the
# README's trace.
#
#   bash scripts/test-arm64.sh [X86_64_BUILD_DIR]     the x86-64 build to compare with, build/ unless given
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-arm64
host=$(realpath -m "${1:-$root/build}")
start=$SECONDS

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
bash "$root/scripts/setup.sh"
packages=(
  g++-aarch64-linux-gnu qemu-user
  libc6:arm64 libstdc++6:arm64 libmpfr-dev:arm64 libgtest-dev:arm64
  libfreetype-dev:arm64 libfontconfig-dev:arm64 libpng-dev:arm64 libx11-dev:arm64 qt6-base-dev:arm64
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
  "${sudo[@]}" apt-get update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

echo "== cross-building for ARM64 in build-arm64/"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIANGLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
file "$build/tools/triangle-snapshot" | grep -q 'ARM aarch64' || {
  echo "FAIL: $build/tools/triangle-snapshot is not an ARM64 program" >&2
  exit 1
}
run() { qemu-aarch64 "$@"; }
arithmetic=$(run "$build/tools/triangle-snapshot" --version | sed -n 's/^arithmetic: //p')
[ "$arithmetic" = software ] || {
  echo "FAIL: the ARM64 build uses the '$arithmetic' arithmetic" >&2
  exit 1
}

echo "== the tests under qemu-aarch64"
(cd "$build" && ctest --output-on-failure -j"$(nproc)" -LE 'e2e|package|valgrind|soak' \
  -E '^(readme_shows_current_picture_and_trace|snapshot_manual_covers_help)$')

echo "== the same output on x86-64 and ARM64"
cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
tools=(triangle-snapshot)
cmake --build "$host" --target help | grep -q 'triangle-explain' && tools+=(triangle-explain)
cmake --build "$host" -j"$(nproc)" --target "${tools[@]}"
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

if [[ " ${tools[*]} " == *" triangle-explain "* ]]; then
  for arch in x86-64 arm64; do
    if [ "$arch" = arm64 ]; then explain=(run "$build/tools/triangle-explain"); else explain=("$host/tools/triangle-explain"); fi
    : >"$work/explain.$arch"
    for size in 270x275 269x274 300x200 0x0 1x1 111x110 1920x1080; do
      status=0
      "${explain[@]}" "$size" >>"$work/explain.$arch" 2>&1 || status=$?
      echo "exit $status" >>"$work/explain.$arch"
    done
  done
  compare explain
else
  echo "triangle-explain is not built here: nothing of it to compare"
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: ARM64 passes its tests under qemu and draws what x86-64 draws ($((SECONDS - start)) s)"
