#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The one place that installs: the Debian packages that the build, the program, the tests and the
# test command's stages need, installed once, before anything is built or run. No other script
# installs; one that finds something missing says what and points here.
# Idempotent: on a machine that has them all it installs nothing and takes a second or two.
#
#   bash scripts/setup.sh          everything the test command needs (scripts/test.sh calls it)
#   bash scripts/setup.sh --run    only what building and running the program needs (scripts/run.sh)
#   bash scripts/setup.sh --pip    only what scripts/pip-check.sh needs
#   bash scripts/setup.sh --package    what building the Debian packages and checking them needs
#                                      (scripts/package-check.sh)
#   bash scripts/setup.sh --build-depends
#                                  debian/control's Build-Depends alone, as a distribution's
#                                  builder has them: what a plain cmake build and its tests need
set -euo pipefail

# What configuring the developers' build (build/), building the program and run.sh's private X
# server need (dbus-run-session: the accessibility test's configuration looks for it).
run_packages=(
  build-essential cmake ninja-build pkg-config clang-format-19
  libfreetype-dev libfontconfig-dev libpng-dev fontconfig fonts-liberation2 libmpfr-dev libgmp-dev
  libgtest-dev qt6-base-dev qt6-wayland libwayland-dev
  xvfb xdotool x11-utils imagemagick libx11-dev
  desktop-file-utils appstream dbus-daemon
  pybind11-dev python3-dev python3-numpy
)
# What the tests and the other stages add: clang with its sanitizers and libFuzzer, the benchmarks,
# valgrind, the package, Wayland and accessibility tests, D-Bus's X11 autolaunch (dbus-launch: the
# program must start no session bus through it), Unicode's character database, the locales'
# sources (the Turkish locales are made into the build tree: tests/platform/application),
# debootstrap for scripts/fresh-machine.sh and scripts/pip-check.sh, and mypy, which holds the
# Python module's type stubs to the module.
test_packages=(
  clang libclang-rt-dev libbenchmark-dev libxtst-dev valgrind
  dpkg-dev file groff-base lintian sway grim jq at-spi2-core python3-pyatspi dbus-x11
  locales unicode-data debootstrap python3-pytest python3-mypy
)
# The ports stages on an x86-64 machine (scripts/ports.sh): Debian's cross compilers and qemu-user.
# Each architecture's own libraries are downloaded into a sysroot of the build tree, never
# installed here.
ports_packages=(
  qemu-user g++-i686-linux-gnu g++-arm-linux-gnueabihf g++-aarch64-linux-gnu g++-powerpc64le-linux-gnu
  g++-s390x-linux-gnu
)

# What scripts/pip-check.sh needs on Debian 13 to build the Python package as a pip user does,
# offline, with Debian's own build tools, and to test it (Debian 12 has no scikit-build-core).
pip_packages=(
  python3 python3-dev python3-venv python3-pip python3-scikit-build-core python3-numpy python3-pytest
  python3-mypy pybind11-dev cmake ninja-build g++ pkg-config libmpfr-dev libgmp-dev
)
# What debian/control's Build-Depends add to the build's and the tests' lists above (debhelper and
# its Python and numpy sequences, every supported Python's headers, pkgconf, xauth for the tests' X
# servers), and the package check's autopkgtest, which runs debian/tests against the built packages.
package_packages=(
  debhelper dh-python python3-all-dev pkgconf xauth autopkgtest
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

case ${1:-} in
--build-depends)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get build-dep -y -qq --no-install-recommends "$(cd "$(dirname "$0")/.." && pwd)"
  exit 0
  ;;
--run) packages=("${run_packages[@]}") ;;
--pip) packages=("${pip_packages[@]}") ;;
--package) packages=("${run_packages[@]}" "${test_packages[@]}" "${package_packages[@]}") ;;
'')
  packages=("${run_packages[@]}" "${test_packages[@]}")
  if [ "$(dpkg --print-architecture)" = amd64 ]; then
    packages+=("${ports_packages[@]}")
  fi
  ;;
*)
  echo "setup.sh: unknown argument \"$1\": --run, --pip, --package, --build-depends or none" >&2
  exit 2
  ;;
esac

installed=$(dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' 2>/dev/null | awk '$2 == "ii" { print $1 }')
native=$(dpkg --print-architecture)
missing=()
for p in "${packages[@]}"; do
  # dpkg-query names a package of the machine's own architecture without it, unless the package is
  # installed for another one too.
  grep -qxF -e "$p" -e "$p:$native" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
