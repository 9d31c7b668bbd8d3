#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/fresh-machine.sh cleans up after itself however it ends, without debootstrap or a real
# Debian root: a stand-in debootstrap on PATH, interrupted, must leave no half-made base root; a
# stand-in chroot, failing, leaves a process in the root (as a server a failed test left) and sees
# where the mounts were made. The clean-up must then run to its end even when a process of the root
# has ended between its check and its kill (a kill that fails, as a bash function stands in for the
# builtin): no mount and no root left. The mounts must be made in a private mount namespace of the
# script's own, never in the caller's.
#
# Usage: fresh_machine_test.sh SOURCE_DIR   (as root: the script mounts and chroots)
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 SOURCE_DIR" >&2
    exit 2
}
source_dir=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Exit code 77 is ctest's skip: without root there is nothing to mount or chroot.
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: needs root, as scripts/fresh-machine.sh does"
    exit 77
fi
for tool in unshare chroot ldd; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
# Inside a chroot (the fresh Debian root the CI runs the tests in) / is no mount point and no private
# mount namespace can be made: nothing here to hold the script to.
if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "skipped: unshare cannot make a private mount namespace here (/ is no mount point)"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-fresh-test.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
mkdir "$work/bin" "$work/cache" "$work/out"
export PIXLAND_FRESH_CACHE=$work/cache PIXLAND_FRESH_OUT=$work/out PATH=$work/bin:$PATH

# 1. Interrupted while debootstrap makes the base root: the half-made root goes.
cat >"$work/bin/debootstrap" <<STAND_IN
#!/bin/bash
# The target is the second argument from the end.
target=\${@: -2:1}
echo "\$target" >"$work/base-target"
mkdir -p "\$target/usr/bin"
kill -TERM \$PPID
exit 1
STAND_IN
chmod +x "$work/bin/debootstrap"
status=0
bash "$source_dir/scripts/fresh-machine.sh" --run-only >"$work/interrupted.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "interrupted while making the base root, the script ended with 0"
[ -s "$work/base-target" ] || fail "the stand-in debootstrap never ran: $(cat "$work/interrupted.log")"
target=$(cat "$work/base-target")
[ ! -e "$target" ] || fail "interrupted while making the base root, the script left $target"
echo "ok: interrupted while making the base root, nothing of it is left"

# 2. A base root that holds sleep, for a process rooted there.
base=$work/base
mkdir -p "$base/etc/apt" "$base/var/cache/apt/archives" "$base/root"
sleep_path=$(command -v sleep)
for file in "$sleep_path" $(ldd "$sleep_path" | grep -o '/[^ ]*'); do
    mkdir -p "$base$(dirname "$file")"
    cp "$file" "$base$file"
done
tar -C "$base" -cf "$work/cache/bookworm-minbase.tar" .
# The stand-in chroot: tells where it runs, leaves a process in the root, and fails.
cat >"$work/bin/chroot" <<STAND_IN
#!/bin/bash
echo "\$1" >"$work/fresh-root"
readlink /proc/self/ns/mnt >"$work/namespace"
grep -F " \$1/" /proc/mounts >"$work/mounts-inside"
setsid $(command -v chroot) "\$1" $sleep_path 600 </dev/null >/dev/null 2>&1 &
exit 1
STAND_IN
chmod +x "$work/bin/chroot"
# The process it left has ended just before the kill: the kill fails (it ends it all the same).
kill() {
    builtin kill "$@"
    [ "$1" != -KILL ] || return 1
}
export -f kill
status=0
bash "$source_dir/scripts/fresh-machine.sh" --run-only >"$work/run.log" 2>&1 || status=$?
unset -f kill
[ -s "$work/fresh-root" ] || fail "the stand-in chroot never ran: $(cat "$work/run.log")"
fresh=$(cat "$work/fresh-root")
[ "$status" -eq 1 ] || fail "with run.sh failing the script ended with $status, not 1: $(cat "$work/run.log")"
[ "$(wc -l <"$work/mounts-inside")" -eq 5 ] || fail "not the five mounts in the root: $(cat "$work/mounts-inside")"
[ "$(cat "$work/namespace")" != "$(readlink /proc/self/ns/mnt)" ] ||
    fail "the mounts were made in the caller's mount namespace"
! grep -qF " $fresh" /proc/mounts || fail "mounted here under $fresh: $(grep -F " $fresh" /proc/mounts)"
[ ! -e "$fresh" ] || fail "the root $fresh is left: $(cat "$work/run.log")"
for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" != "$fresh" ] || fail "a process of the root still runs: $link"
done
echo "ok: the mounts are private, and a kill that fails stops neither the unmounting nor the removal"
