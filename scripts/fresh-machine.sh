#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's two commands on a fresh Debian 12 or 13 machine: makes a minimal Debian root in a folder
# (debootstrap, variant minbase, from this machine's own Debian sources, with git and the certificates a newcomer
# cloned with), clones this checkout's committed HEAD into it, and there runs, as root, exactly
# as the README gives them:
#   bash scripts/run.sh
#   bash scripts/test.sh
# with /proc, /sys, /dev, /dev/pts and /dev/shm mounted, and unmounted again however it ends. The
# mounts are made in a mount namespace of the script's own, private (unshare --mount --propagation
# private): none of them is seen outside it, and none reaches this machine's own folders, even where
# /dev is a shared mount; they end with the namespace at the latest.
# Prints each command's time and result, and exits non-zero when either fails. Each command's whole
# output is kept in out/fresh-machine/ (run.log, test.log, and the test stages' logs).
#
# The base root of each release is made once and kept as a tarball in $PIXLAND_FRESH_CACHE (by default
# /var/cache/pixland-fresh-machine); the .deb files this machine has downloaded
# (/var/cache/apt/archives) are lent to the root's apt, and those the root downloads are kept there,
# so that nothing is fetched twice. Nothing this machine has installed is used in the root.
#
#   sudo bash scripts/fresh-machine.sh [--release 12|13] [--rev REV] [--run-only | --stages LIST | --command CMD]
#                                      [--keep]
# --release: Debian 12 (bookworm, the default) or 13 (trixie), from the mirrors of this machine's
# own sources; --rev REV: the commit to clone instead of HEAD; --run-only: only
# bash scripts/run.sh; --stages LIST: bash scripts/test.sh LIST after it, only those stages (and
# those they wait for; .ci/run's second release); --command CMD: CMD alone, run as the two are (scripts/full-check.sh's
# package builds); --keep: leave the root in place (its folder is printed).
# $PIXLAND_FRESH_OUT: where the logs go instead of out/fresh-machine/CODENAME/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Once, into a private mount namespace of its own (see above). Inside a chroot, whose / is no mount
# point, no propagation can be changed: there the mounts are made in the caller's namespace, as said.
if [ "${PIXLAND_FRESH_UNSHARED:-}" != yes ] && [ "$(id -u)" -eq 0 ]; then
  if unshare --mount --propagation private true 2>/dev/null; then
    PIXLAND_FRESH_UNSHARED=yes exec unshare --mount --propagation private bash "$0" "$@"
  fi
  echo "fresh-machine.sh: no private mount namespace here (/ is no mount point): the mounts are made in this one" >&2
fi
rev=HEAD run_only=no keep=no release=bookworm command='' stages=''
while [ $# -gt 0 ]; do
  case $1 in
  --release)
    case ${2:-} in
    12 | bookworm) release=bookworm ;;
    13 | trixie) release=trixie ;;
    *) echo "fresh-machine.sh: no release \"${2:-}\": 12 (bookworm) or 13 (trixie)" >&2; exit 2 ;;
    esac
    shift 2 ;;
  --rev) rev=$2; shift 2 ;;
  --run-only) run_only=yes; shift ;;
  --command) command=${2:?--command needs a command}; shift 2 ;;
  --stages) stages=${2:?--stages needs the names of stages}; shift 2 ;;
  --keep) keep=yes; shift ;;
  *) echo "fresh-machine.sh: unknown argument \"$1\"" >&2; exit 2 ;;
  esac
done
fail() { echo "fresh-machine.sh: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root, for chroot and the mounts: sudo bash scripts/fresh-machine.sh"
command -v debootstrap >/dev/null || fail "debootstrap is missing: bash scripts/setup.sh installs it"
commit=$(git -C "$root" rev-parse --verify "$rev^{commit}") || fail "no commit \"$rev\" in $root"

minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
out=${PIXLAND_FRESH_OUT:-$root/out/fresh-machine/$release}
rm -rf "$out"
mkdir -p "$out"

# The mirrors of this machine's Debian sources (the suite, its updates and its security updates),
# whichever of the two releases it runs: the same mirrors serve the other's suites.
sources=$(apt-get indextargets --format '$(SITE) $(CODENAME)' 'Created-By: Packages' 2>/dev/null |
  awk -v release="$release" '$2 ~ /^(bookworm|trixie)(-updates|-security)?$/ { sub(/^(bookworm|trixie)/, release, $2); print }' |
  sort -u)
mirror=$(awk -v suite="$release" '$2 == suite { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || fail "this machine's apt sources name no Debian 12 or 13 mirror"

# What the clean-up undoes, set as each is made: the base root being made, the fresh root and
# its mounts.
made='' fresh='' mounts=()
# mount_in TARGET MOUNT-ARG...: mounts in the root, remembered for the clean-up.
mount_in() {
  local target=$fresh$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounts+=("$target")
}
# Runs to its end whatever fails on the way: a process that ends between its check and its kill,
# a mount already gone.
cleanup() {
  local status=$? pid link i
  set +e
  [ -z "$made" ] || rm -rf --one-file-system "$made"
  [ -n "$fresh" ] || exit "$status"
  # Whatever still runs in the root (a server a failed test left) holds its mounts.
  for link in /proc/[0-9]*/root; do
    pid=${link#/proc/}
    pid=${pid%/root}
    if [ "$(readlink "$link" 2>/dev/null)" = "$fresh" ]; then kill -KILL "$pid" 2>/dev/null; fi
  done
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  if grep -qF " $fresh" /proc/mounts; then
    echo "fresh-machine.sh: still mounted under $fresh; left in place" >&2
  elif [ "$keep" = yes ]; then
    echo "== the root is kept in $fresh"
  else
    rm -rf --one-file-system "$fresh"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cache=${PIXLAND_FRESH_CACHE:-/var/cache/pixland-fresh-machine}
base=$cache/$release-minbase.tar
debs=/var/cache/apt/archives
mkdir -p "$cache" "$debs"
if [ ! -f "$base" ]; then
  echo "== making the base root (debootstrap minbase from $mirror), once: $base"
  start=$SECONDS
  made=$(mktemp -d /var/tmp/pixland-base.XXXXXX)
  chmod 0755 "$made"
  debootstrap --variant=minbase --include=git,ca-certificates --cache-dir="$debs" "$release" "$made" "$mirror" \
    >"$out/debootstrap.log" 2>&1 || {
    tail -n 40 "$out/debootstrap.log" >&2
    fail "debootstrap failed"
  }
  tar -C "$made" -cf "$base.new" . && mv "$base.new" "$base"
  rm -rf --one-file-system "$made"
  made=''
  echo "   made in $(minutes $((SECONDS - start)))"
fi

# link_debs FROM TO: the .deb files of FROM that TO lacks, linked there (copied where links cannot be).
link_debs() {
  local deb
  for deb in "$1"/*.deb; do
    [ -e "$deb" ] && [ ! -e "$2/${deb##*/}" ] || continue
    ln "$deb" "$2/" 2>/dev/null || cp "$deb" "$2/"
  done
}

fresh=$(mktemp -d /var/tmp/pixland-fresh.XXXXXX)
tar -C "$fresh" -xf "$base"
# mktemp makes its folder 0700; as the root's "/" that would shut every user but root out of the
# whole system.
chmod 0755 "$fresh"
awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources" >"$fresh/etc/apt/sources.list"
cp /etc/resolv.conf "$fresh/etc/resolv.conf"
mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs -o mode=1777 shm
# The downloaded packages, as links: the root's apt neither shares this machine's lock nor changes
# its cache.
link_debs "$debs" "$fresh/var/cache/apt/archives"

start=$SECONDS
git clone -q --no-hardlinks "$root" "$fresh/root/pixland"
git -C "$fresh/root/pixland" checkout -q --detach "$commit"
echo "== cloned $(git -C "$root" log -1 --format="%h %s" "$commit") into a fresh $release root"

# in_root NAME COMMAND: runs the command in the clone in the root as a root login shell would,
# its output in out/fresh-machine/NAME.log, the lines that tell how it goes on this one.
in_root() {
  local name=$1 command=$2 began=$SECONDS status
  echo "== $command"
  chroot "$fresh" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/pixland && $command" 2>&1 | tee "$out/$name.log" |
    grep --line-buffered -E '^(== |Installing: |The greeting|The figure|  [a-z0-9-]+ +(passed|FAILED|not run))'
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "== the last lines of $command (all of it: $out/$name.log):"
    tail -n 60 "$out/$name.log"
  fi
  local result=passed
  [ "$status" -eq 0 ] || result="FAILED (exit code $status)"
  echo "== $command: $result in $(minutes $((SECONDS - began))); $(minutes $((SECONDS - start))) since the clone"
  return "$status"
}

status=0
if [ -n "$command" ]; then
  in_root command "$command" || status=1
else
  in_root run "bash scripts/run.sh" || status=1
fi
if [ "$run_only" = no ] && [ -z "$command" ]; then
  in_root test "bash scripts/test.sh${stages:+ $stages}" || status=1
  cp -r "$fresh/root/pixland/out/test" "$out/stages" 2>/dev/null || true
fi
# What the root downloaded serves the next one too.
link_debs "$fresh/var/cache/apt/archives" "$debs"
exit "$status"
