#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The software arithmetic's stage, which is also the packagers' build: everything built with the
# extended intermediates computed by GNU MPFR instead of the x87 unit (the CMake preset soft:
# GCC's Release build, -O3, with the flags a Debian package build passes, dpkg-buildflags, and
# warnings as errors, in build-soft/), and the tests run there to show the same pixels, traces
# and errors as the developers' build. Aside (the test preset soft says which), because the
# developers' build runs them and this one would only repeat them: the tests of the real program
# on display servers (soak, valgrind, Wayland: not even built here; end-to-end, package), which
# only the developers' stage runs, so that no two stages start X servers side by side, and the
# differential test, whose program holds both arithmetics side by side whatever the build chose.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
build=$(preset_dir soft)

bash "$root/scripts/setup.sh"
# Debian's flags, less debug information (no warning depends on it); CMake takes the
# preprocessor's flags with the compiler's.
flags="$(dpkg-buildflags --get CPPFLAGS) $(DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get CXXFLAGS)"
preset_configure soft "" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
preset_build soft
arithmetic=$("$build/tools/triangle-snapshot" --version | sed -n 's/^arithmetic: //p')
if [ "$arithmetic" != software ]; then
  echo "FAIL: build-soft uses the '$arithmetic' arithmetic, not software" >&2
  exit 1
fi
preset_test soft
