#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program on ARM64, from an x86-64 Debian machine: with Debian's cross toolchain, the arm64
# multiarch libraries and qemu-user (scripts/setup.sh installs them), cross-builds everything into
# build-arm64/ (the software arithmetic: an ARM64 processor has no x87 unit) as a packager would,
# GCC's Release build with Debian's hardening flags and warnings as errors, and runs under qemu-user
# every test that needs no display. scripts/compare-arm64.sh then compares its output with the
# x86-64 build's.
#
# Not run under qemu (the presets arm64 leave them out): the end-to-end, package, Wayland and
# valgrind tests (they drive the program on a display server, and valgrind is for the build
# machine's processor), the soak (10,000 clicks, far too slow when every instruction is emulated),
# the differential test (built only where the x87 unit is), and the tests that start the programs
# themselves rather than through the emulator (the README's figures, the manual pages' options and
# the program's --version, run from shell scripts, which this machine cannot start without
# registering qemu with the kernel; the two that end a tool with a signal while it writes; and the
# window's death test, which starts its own program again), and the tests of memory running out,
# whose address-space limits the emulator's own reservations use up early; scripts/compare-arm64.sh
# covers the README's trace and explanations.
#
#   bash scripts/test-arm64.sh [--build-only]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
build=$(preset_dir arm64)
start=$SECONDS

missing=()
for p in g++-aarch64-linux-gnu qemu-user libc6:arm64 qt6-base-dev:arm64 libmpfr-dev:arm64 libgtest-dev:arm64; do
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-arm64.sh: missing ${missing[*]}: bash scripts/setup.sh installs them" >&2
  exit 1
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

[ "${1:-}" != --build-only ] || exit 0
echo "== the tests under qemu-aarch64"
preset_test arm64
echo "ok: the ARM64 build passes its tests under qemu ($((SECONDS - start)) s)"

