#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pip's install of the Python module on Debian 13 (trixie), with Debian's own build tools and no
# network: makes a minimal trixie root (debootstrap, variant minbase, from deb.debian.org) with
# Debian's python3-venv, python3-pip, python3-scikit-build-core, pybind11-dev, python3-numpy,
# python3-pytest, python3-mypy, cmake, ninja-build and g++, copies this checkout's committed HEAD
# into it (git archive), and there, as root, in a network namespace of its own with no network:
#   python3 -m venv --system-site-packages v && v/bin/pip install --no-build-isolation .
# then imports the installed package from the venv, lands a point with it, and runs the module's
# tests (tests/library/python) with that interpreter. NumPy there is 2.x and pybind11 2.13, where
# this machine has NumPy 1.24 and pybind11 2.10.
# /proc and /dev are mounted in the root in a mount namespace of the script's own, private, as
# scripts/fresh-machine.sh mounts them, and unmounted however it ends.
#
# The root with those packages is made once and kept as a tarball in $PIXLAND_PIP_CACHE (by default
# /var/cache/pixland-pip-check), named by its package list; the .deb files it downloads are kept
# there too (debs/), so that a new list downloads only what it adds.
#
#   sudo bash scripts/pip-check.sh [--rev REV] [--keep]
# --rev REV: the commit to copy instead of HEAD; --keep: leave the root in place (its folder is
# printed). The whole output of each step is kept in $PIXLAND_PIP_OUT (by default out/pip-check/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${PIXLAND_PIP_UNSHARED:-}" != yes ] && [ "$(id -u)" -eq 0 ]; then
  if unshare --mount --propagation private true 2>/dev/null; then
    PIXLAND_PIP_UNSHARED=yes exec unshare --mount --propagation private bash "$0" "$@"
  fi
  echo "pip-check.sh: no private mount namespace here (/ is no mount point): the mounts are made in this one" >&2
fi
rev=HEAD keep=no
while [ $# -gt 0 ]; do
  case $1 in
  --rev) rev=$2; shift 2 ;;
  --keep) keep=yes; shift ;;
  *) echo "pip-check.sh: unknown argument \"$1\"" >&2; exit 2 ;;
  esac
done
fail() { echo "pip-check.sh: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root, for debootstrap, chroot and the mounts: sudo bash scripts/pip-check.sh"
command -v debootstrap >/dev/null || fail "debootstrap is missing: bash scripts/setup.sh installs it"
commit=$(git -C "$root" rev-parse --verify "$rev^{commit}") || fail "no commit \"$rev\" in $root"
minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
out=${PIXLAND_PIP_OUT:-$root/out/pip-check}
rm -rf "$out"
mkdir -p "$out"

# What pip's build of the module needs (pyproject.toml: PIXLAND_BUILD_PROGRAM=OFF), and pytest.
packages=(python3 python3-dev python3-venv python3-pip python3-scikit-build-core python3-numpy python3-pytest
  python3-mypy pybind11-dev cmake ninja-build g++ pkg-config libmpfr-dev libgmp-dev)
mirror=http://deb.debian.org/debian
cache=${PIXLAND_PIP_CACHE:-/var/cache/pixland-pip-check}
debs=$cache/debs
base=$cache/trixie-$(printf '%s\n' "${packages[@]}" | sha256sum | cut -c1-12).tar
mkdir -p "$debs"

# What the clean-up undoes, set as each is made: a root being made or used, and its mounts.
made='' mounts=()
mount_in() {
  local target=$1$2
  shift 2
  mkdir -p "$target"
  mount "$@" "$target"
  mounts+=("$target")
}
unmount_all() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  mounts=()
}
cleanup() {
  local status=$? link pid
  set +e
  if [ -n "$made" ]; then
    for link in /proc/[0-9]*/root; do
      pid=${link#/proc/}
      pid=${pid%/root}
      if [ "$(readlink "$link" 2>/dev/null)" = "$made" ]; then kill -KILL "$pid" 2>/dev/null; fi
    done
  fi
  unmount_all
  if [ -n "$made" ] && grep -qF " $made" /proc/mounts; then
    echo "pip-check.sh: still mounted under $made; left in place" >&2
  elif [ -n "$made" ] && [ "$keep" = yes ] && [ "$made" = "${fresh:-}" ]; then
    echo "== the root is kept in $made"
  elif [ -n "$made" ]; then
    rm -rf --one-file-system "$made"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# mount_system ROOT: /proc, and this machine's /dev (the compilers and pip need /dev/null).
mount_system() {
  mount_in "$1" /proc -t proc proc
  mount_in "$1" /dev --bind /dev
}

if [ ! -f "$base" ]; then
  echo "== making the trixie root with the build packages (debootstrap minbase from $mirror), once: $base"
  start=$SECONDS
  made=$(mktemp -d /var/tmp/pixland-trixie-py.XXXXXX)
  chmod 0755 "$made"
  debootstrap --variant=minbase --cache-dir="$debs" trixie "$made" "$mirror" >"$out/debootstrap.log" 2>&1 || {
    tail -n 40 "$out/debootstrap.log" >&2
    fail "debootstrap failed"
  }
  cp /etc/resolv.conf "$made/etc/resolv.conf"
  mount_system "$made"
  mount_in "$made" /var/cache/apt/archives --bind "$debs"
  chroot "$made" /usr/bin/env -i DEBIAN_FRONTEND=noninteractive PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "apt-get update && apt-get install -y --no-install-recommends ${packages[*]}" >"$out/apt.log" 2>&1 || {
    tail -n 40 "$out/apt.log" >&2
    fail "apt-get could not install the build packages in the trixie root"
  }
  unmount_all
  rm -rf "$made/var/lib/apt/lists/"* "$made/etc/resolv.conf"
  tar -C "$made" -cf "$base.new" . && mv "$base.new" "$base"
  rm -rf --one-file-system "$made"
  made=''
  echo "   made in $(minutes $((SECONDS - start)))"
fi

fresh=$(mktemp -d /var/tmp/pixland-pip.XXXXXX)
made=$fresh
tar -C "$fresh" -xf "$base"
chmod 0755 "$fresh"
mount_system "$fresh"
mkdir -p "$fresh/root/pixland"
git -C "$root" archive "$commit" | tar -x -C "$fresh/root/pixland"
echo "== copied $(git -C "$root" log -1 --format='%h %s' "$commit")"
start=$SECONDS

# in_root NAME COMMAND: the command in the copy, as a root login shell would run it, with no
# network (unshare --net: only a loopback, down); its output in NAME.log.
in_root() {
  local name=$1 command=$2 began=$SECONDS status
  echo "== $command"
  unshare --net chroot "$fresh" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/pixland && $command" >"$out/$name.log" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "== the last lines of $command (all of it: $out/$name.log):"
    tail -n 40 "$out/$name.log"
  fi
  local result=passed
  [ "$status" -eq 0 ] || result="FAILED (exit code $status)"
  echo "== $command: $result in $(minutes $((SECONDS - began)))"
  return "$status"
}

# The package from the venv, away from the source tree: its files, its metadata, a point.
use='import importlib.metadata, os, pixland
print(pixland.__file__, sorted(os.listdir(os.path.dirname(pixland.__file__))))
print("pixland", importlib.metadata.version("pixland"), "License:", importlib.metadata.metadata("pixland")["License"])
print("installed:", " ".join(sorted(str(f) for f in importlib.metadata.distribution("pixland").files if "__pycache__" not in str(f))))
mapping = pixland.Mapping(269, 274, -40, 70, -30, 80)
assert (mapping.screen_x(50), mapping.screen_y(25)) == (220, 136), mapping
assert mapping.screen_ys([25, -10])[0].tolist() == [136, 224]
print("screen_x(50) =", mapping.screen_x(50), "screen_y(25) =", mapping.screen_y(25), "arithmetic:", pixland.arithmetic)'
printf '%s\n' "$use" >"$fresh/root/use.py"
status=0
in_root versions "dpkg-query -W -f '\${Package} \${Version}\n' python3 python3-numpy pybind11-dev python3-scikit-build-core python3-mypy cmake g++" &&
  cat "$out/versions.log" || status=1
if in_root pip "python3 -m venv --system-site-packages v && v/bin/pip install --no-build-isolation ."; then
  grep -E '^(Successfully|Building wheel|  Created wheel)' "$out/pip.log" || true
  if in_root import "cd / && /root/pixland/v/bin/python /root/use.py"; then
    cat "$out/import.log"
  else
    status=1
  fi
  version=$(git -C "$root" show "$commit:CMakeLists.txt" | sed -nE 's/^project\(pixland VERSION ([0-9.]+).*/\1/p')
  in_root pytest "PIXLAND_EXPECTED_VERSION=$version v/bin/python -m pytest -q -p no:cacheprovider tests/library/python" ||
    status=1
  tail -n 1 "$out/pytest.log"
else
  status=1
fi
echo "== $(minutes $((SECONDS - start))) since the copy"
exit "$status"
