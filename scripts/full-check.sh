#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a landing's CI has no time for, run before an issue is called done: the test command's
# other stages in a fresh Debian 13 root (the sanitizers' build, the fuzzers, and the ports of
# i386 and arm64: the mirror serves no complete Debian 13 for s390x); the ports the test command
# leaves out, on this machine; the build with
# link-time optimisation and its tests; a plain cmake build and its tests in a fresh Debian 13 root
# with debian/control's Build-Depends alone; the Debian packages built as an ordinary user in fresh
# roots of Debian 12 and 13, with lintian, their autopkgtests and the reproducibility pair; the
# Python module installed by pip in Debian 13. Each step's output goes to out/full-check/STEP.log;
# each step's time and result are printed as it ends, and all of them at the end. A failed step
# does not stop the others.
#
#   sudo bash scripts/full-check.sh [STEP...]      the steps named, or all of them
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
steps=(debian-13 ports lto plain-13 packages-12 packages-13 pip)
[ $# -eq 0 ] || steps=("$@")

# The step's command, as the list above names it.
command_of() {
  case $1 in
  debian-13) echo "bash scripts/fresh-machine.sh --release 13 --stages 'dev sanitize fuzz port-i386 port-arm64'" ;;
  ports) echo "bash scripts/build.sh && bash scripts/ports.sh armhf ppc64el" ;;
  lto) echo "cmake --workflow --preset lto" ;;
  plain-13) echo "bash scripts/fresh-machine.sh --release 13 --command 'bash scripts/setup.sh --build-depends && cmake -S . -B plain && CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --build plain && ctest --test-dir plain -j$(nproc)'" ;;
  packages-12) echo "bash scripts/fresh-machine.sh --release 12 --command 'bash scripts/setup.sh --package && bash scripts/package-check.sh --autopkgtest'" ;;
  packages-13) echo "bash scripts/fresh-machine.sh --release 13 --command 'bash scripts/setup.sh --package && bash scripts/package-check.sh --autopkgtest --twice'" ;;
  pip) echo "bash scripts/fresh-machine.sh --release 13 --command 'bash scripts/pip-check.sh'" ;;
  *) return 1 ;;
  esac
}
for step in "${steps[@]}"; do
  command_of "$step" >/dev/null || {
    echo "full-check.sh: no step \"$step\"; the steps are: debian-13 ports lto plain-13 packages-12 packages-13 pip" >&2
    exit 2
  }
done

minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
bash scripts/setup.sh
out=$root/out/full-check
rm -rf "$out"
mkdir -p "$out"
start=$SECONDS status=0 summary=()
for step in "${steps[@]}"; do
  began=$SECONDS result=passed
  echo "== $step: $(command_of "$step")"
  PIXLAND_FRESH_OUT=$out/$step bash -c "$(command_of "$step")" >"$out/$step.log" 2>&1 || result=FAILED
  if [ "$result" = FAILED ]; then
    status=1
    tail -n 40 "$out/$step.log"
  fi
  summary+=("$(printf '  %-12s %-7s %s' "$step" "$result" "$(minutes $((SECONDS - began)))")")
  echo "== $step: $result in $(minutes $((SECONDS - began)))"
done
echo "== the full check: $(minutes $((SECONDS - start)))"
printf '%s\n' "${summary[@]}"
exit "$status"
