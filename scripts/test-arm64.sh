#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program on ARM64, from an x86-64 Debian machine: installs Debian's cross toolchain, the arm64
# multiarch libraries and qemu-user, cross-builds everything into build-arm64/ (the software
# arithmetic: an ARM64 processor has no x87 unit) as a packager would, GCC's Release build with
# Debian's hardening flags and warnings as errors, runs under qemu-user every test that needs no
# display, then runs triangle-snapshot --trace and triangle-explain at a table of sizes on both
# processors and compares their output line for line, and the drawn surfaces and maps pixel for
# pixel.
#
# Not run under qemu (the presets arm64 leave them out): the end-to-end, package, Wayland and
# valgrind tests (they drive the program on a display server, and valgrind is for the build
# machine's processor), the soak (10,000 clicks, far too slow when every instruction is emulated),
# the differential test (built only where the x87 unit is), and the tests that start the programs
# themselves rather than through the emulator (the README's figures and the manual pages'
# options, run from shell scripts, which this machine cannot start without registering qemu with
# the kernel; and the two that end a tool with a signal while it writes); the comparison below
# covers the README's trace and explanations.
#
#   bash scripts/test-arm64.sh     compares with the developers' build, build/, building it if needed
# With TRIANGLE_WAIT_FOR_HOST="FILE..." the comparison first waits until one of the files exists.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
build=$(preset_dir arm64)
host=$(preset_dir dev)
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
# Debian's flags for an arm64 package, less debug information (no warning depends on it); CMake
# takes the preprocessor's flags with the compiler's.
flags="$(DEB_HOST_ARCH=arm64 dpkg-buildflags --get CPPFLAGS) $(DEB_HOST_ARCH=arm64 DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get CXXFLAGS)"
preset_configure arm64 "" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(DEB_HOST_ARCH=arm64 dpkg-buildflags --get LDFLAGS)"
preset_build arm64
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
preset_test arm64

echo "== the same output on x86-64 and ARM64"
tools=(triangle-snapshot triangle-explain)
# Beside scripts/test.sh's developers' stage, which builds build/: its programs once it has.
if [ -n "${TRIANGLE_WAIT_FOR_HOST:-}" ]; then
  read -r -a signals <<<"$TRIANGLE_WAIT_FOR_HOST"
  until for signal in "${signals[@]}"; do [ -e "$signal" ] && break; done; do sleep 1; done
fi
[ -f "$host/CMakeCache.txt" ] || preset_configure dev
preset_build dev "$host" --target "${tools[@]}"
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
echo "ok: ARM64 passes its tests under qemu and draws what x86-64 draws ($((SECONDS - start)) s)"
