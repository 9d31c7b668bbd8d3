#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library, pixland-explain and every test that needs no display, on Debian's other release
# architectures, from this machine: each cross-built by Debian's cross compiler (scripts/setup.sh
# installs them) against a sysroot unpacked from that architecture's own downloaded packages
# (build-sysroot-ARCH/; nothing of the other architecture is installed into this machine), GCC's
# Release build with Debian's hardening flags and warnings as errors (the preset port-ARCH, in
# build-port-ARCH/), with the arithmetic the architecture ships with: x87 on i386, software
# elsewhere. Its tests then run under qemu-user, and its pixland-explain's output for the cases
# of scripts/port_cases.py (every window and point kind, random windows up to 2147483647 pixels,
# text, CSV and JSON, the figure's explanations and a map) must be this machine's byte for byte,
# from the developers' build (build/).
#
#   bash scripts/ports.sh [--build-only | --test-only] [ARCH...]   all architectures when none is named
#   bash scripts/ports.sh --run ARCH -- PROGRAM [ARG...]           one of ARCH's built programs under qemu-user
#
# Left out under qemu (the label native): the tests that start the build's programs themselves
# rather than through the emulator, and the tests of memory running out, whose address-space
# limits the emulator's own reservations use up early.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
all=(i386 armhf arm64 ppc64el s390x)
# What a port's build and tests need of its architecture; their dependencies come with them.
# The C++ library's headers are those of this machine's cross compilers' version (12 on Debian 12,
# 14 on Debian 13).
sysroot_packages=(libc6-dev "libstdc++-$(gcc -dumpversion | cut -d. -f1)-dev" libmpfr-dev libgmp-dev libgtest-dev libfreetype-dev libfontconfig-dev
  libpng-dev zlib1g-dev)

usage() {
  echo "usage: bash scripts/ports.sh [--build-only | --test-only] [ARCH...]" >&2
  echo "       bash scripts/ports.sh --run ARCH -- PROGRAM [ARG...]" >&2
  echo "ARCH: ${all[*]}" >&2
  exit 2
}

known() {
  [[ " ${all[*]} " == *" $1 "* ]] || {
    echo "ports.sh: no port to \"$1\"; the architectures are: ${all[*]}" >&2
    exit 2
  }
}

emulator() { # ARCH: qemu-user's program for it
  case $1 in
    i386) echo qemu-i386 ;;
    armhf) echo qemu-arm ;;
    arm64) echo qemu-aarch64 ;;
    ppc64el) echo qemu-ppc64le ;;
    s390x) echo qemu-s390x ;;
  esac
}

run_port() { # ARCH PROGRAM [ARG...]: PROGRAM of build-port-ARCH/ (a path, or a name under tools/)
  local arch=$1 program=$2
  shift 2
  [ -e "$program" ] || program=$(find "$(preset_dir "port-$arch")" -type f -name "$program" -perm -u+x -print -quit)
  [ -n "$program" ] || {
    echo "ports.sh: no such program in $(preset_dir "port-$arch"): bash scripts/ports.sh --build-only $arch builds it" >&2
    exit 1
  }
  "$(emulator "$arch")" -L "$root/build-sysroot-$arch" "$program" "$@"
}

# The sysroot: the packages' closure for ARCH, resolved and downloaded by apt with a state of its
# own (an empty package database, its own lists and archive folder) and unpacked; made again only
# when the package list or this function changes.
make_sysroot() {
  local arch=$1 sysroot="$root/build-sysroot-$1"
  local state="$sysroot.apt" want
  want=$( (declare -f make_sysroot && echo "${sysroot_packages[*]}") | sha256sum)
  if [ -f "$sysroot/.packages" ] && [ "$(cat "$sysroot/.packages")" = "$want" ]; then return; fi
  echo "== the sysroot for $arch: ${sysroot_packages[*]} and what they depend on"
  rm -rf "$sysroot" "$state"
  mkdir -p "$state/lists/partial" "$state/archives/partial" "$sysroot"
  : >"$state/status"
  # apt with a state of its own: it resolves and downloads for ARCH, and changes nothing here.
  sysroot_apt() {
    apt-get -q -o "Dir::State::status=$state/status" -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state" \
      -o "Dir::Cache::Archives=$state/archives" -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch" \
      -o Debug::NoLocking=true -o APT::Install-Recommends=false -o APT::Sandbox::User=root "$@"
  }
  sysroot_apt update >"$state/lists.log"
  sysroot_apt -y install --download-only "${sysroot_packages[@]}" >"$state/download.log"
  local deb
  for deb in "$state"/archives/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Since the /usr merge (Debian 13) the packages put everything under usr/; /lib and the rest are
  # links that base-files makes. Without them the emulator finds this machine's own dynamic loader.
  local folder
  for folder in bin sbin lib lib32 lib64 libx32; do
    if [ -d "$sysroot/usr/$folder" ] && [ ! -e "$sysroot/$folder" ]; then ln -s "usr/$folder" "$sysroot/$folder"; fi
  done
  # A link to an absolute path (libz.so, the dynamic loader of ppc64el in /lib64) would lead out of
  # the sysroot into this machine's files: each is made relative, to the same file in the sysroot.
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done < <(find "$sysroot" -type l -lname '/*' -print0)
  rm -rf "$state"
  # The emulator looks for a file in the sysroot first, then on this machine: without fontconfig's
  # configuration, fonts and caches of their own, the ports' programs find this machine's, the fonts
  # the text tests expect.
  rm -rf "$sysroot/etc/fonts" "$sysroot/usr/share/fonts" "$sysroot/usr/share/fontconfig" "$sysroot/var/cache/fontconfig"
  echo "$want" >"$sysroot/.packages"
}

build_port() {
  local arch=$1 build start=$SECONDS
  build=$(preset_dir "port-$arch")
  local missing=()
  for p in "g++-$(port_prefix "$arch")" qemu-user; do
    dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "ports.sh: missing ${missing[*]}: bash scripts/setup.sh installs them" >&2
    exit 1
  fi
  # One apt at a time: the stages make their sysroots side by side, and apt runs side by side fail.
  mkdir -p "$root/out"
  (
    flock 9
    make_sysroot "$arch"
  ) 9>"$root/out/sysroot.lock"
  echo "== cross-building for $arch in $build/"
  # Debian's flags for a package of the architecture, less debug information (no warning depends
  # on it); CMake takes the preprocessor's flags with the compiler's.
  local flags
  flags="$(DEB_HOST_ARCH=$arch dpkg-buildflags --get CPPFLAGS) $(DEB_HOST_ARCH=$arch DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get CXXFLAGS)"
  preset_configure "port-$arch" "" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(DEB_HOST_ARCH=$arch dpkg-buildflags --get LDFLAGS)"
  preset_build "port-$arch"
  local arithmetic expected=software
  [ "$arch" != i386 ] || expected=x87
  arithmetic=$(run_port "$arch" "$build/tools/pixland-explain" --version | sed -n 's/^arithmetic: //p')
  [ "$arithmetic" = "$expected" ] || {
    echo "FAIL: the $arch build uses the '$arithmetic' arithmetic, not $expected" >&2
    exit 1
  }
  echo "ok: $arch built, the $arithmetic arithmetic ($((SECONDS - start)) s)"
}

port_prefix() {
  case $1 in
    i386) echo i686-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    arm64) echo aarch64-linux-gnu ;;
    ppc64el) echo powerpc64le-linux-gnu ;;
    s390x) echo s390x-linux-gnu ;;
  esac
}

# Every case of port_cases.py, then a map, from this machine's pixland-explain and ARCH's.
compare_port() {
  local arch=$1 host start=$SECONDS
  host=$(preset_dir dev)/tools/pixland-explain
  [ -x "$host" ] || {
    echo "ports.sh: $host is missing: bash scripts/build.sh builds it" >&2
    exit 1
  }
  rm -rf "$work"
  mkdir -p "$work"
  /usr/bin/python3 "$root/scripts/port_cases.py" "$work/cases"
  local side explain
  for side in host "$arch"; do
    if [ "$side" = host ]; then explain=("$host"); else explain=(run_port "$arch" "$(preset_dir "port-$arch")/tools/pixland-explain"); fi
    (
      cd "$work/cases"
      while IFS=$'\t' read -r -a arguments; do
        status=0
        "${explain[@]}" "${arguments[@]}" || status=$?
        echo "exit $status"
      done <cases.txt
    ) >"$work/explain.$side" 2>&1
    # Each map under the same name, in a folder of its own: the name is part of the output.
    mkdir -p "$work/$side"
    (cd "$work/$side" && "${explain[@]}" --map map.png 300x300) >>"$work/explain.$side"
  done
  if ! diff -u "$work/explain.host" "$work/explain.$arch" >"$work/explain.diff"; then
    echo "DIFFERENT: $arch's explanations from this machine's" >&2
    head -n 40 "$work/explain.diff" >&2
    return 1
  fi
  if ! cmp -s "$work/host/map.png" "$work/$arch/map.png"; then
    echo "DIFFERENT: $arch's map of the sizes up to 300 x 300 from this machine's" >&2
    return 1
  fi
  echo "same: $arch's $(wc -l <"$work/explain.host") lines of $(wc -l <"$work/cases/cases.txt") explanations and its map, byte for byte ($((SECONDS - start)) s)"
}

test_port() {
  local arch=$1 start=$SECONDS
  echo "== the tests of $arch under $(emulator "$arch")"
  preset_test "port-$arch"
  echo "ok: $arch passes its tests ($((SECONDS - start)) s)"
  compare_port "$arch"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${1:-}" = --run ]; then
  [ $# -ge 4 ] && [ "$3" = -- ] || usage
  known "$2"
  arch=$2
  shift 3
  run_port "$arch" "$@"
  exit
fi
mode=all
case ${1:-} in
  --build-only | --test-only)
    mode=${1#--}
    shift
    ;;
  -*) usage ;;
esac
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=("${all[@]}")
for arch in "${arches[@]}"; do known "$arch"; done
for arch in "${arches[@]}"; do
  [ "$mode" = test-only ] || build_port "$arch"
  [ "$mode" = build-only ] || test_port "$arch"
done
