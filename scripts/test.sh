#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test, in the stages that scripts/stages.mk
# declares (what each does and waits for is written there), side by side where one does not wait
# for another. Each stage's output goes to out/test/STAGE.log and is printed when the stage fails;
# each stage's time is printed when it ends, and all of them at the end.
#
#   bash scripts/test.sh [STAGE...]     the stages named and those they wait for; all without
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
stages=$(make -s -f scripts/stages.mk list)
for name in "$@"; do
  [[ " $stages " == *" $name "* ]] || {
    echo "test.sh: no stage \"$name\"; the stages are: $stages" >&2
    exit 2
  }
done

start=$SECONDS
bash scripts/setup.sh
rm -rf out/test
mkdir -p out/test
echo "== the stages: $stages; their logs go to out/test/"
status=0
make -f scripts/stages.mk -j -k -O --no-print-directory "$@" || status=$?

echo "== stage times (all together $(((SECONDS - start) / 60))m$(printf %02d $(((SECONDS - start) % 60)))s)"
for name in $stages; do
  summary=$(grep -sE '^[0-9]+% tests passed|^ok: ' "out/test/$name.log" | tail -n 1 || true)
  if [ -f "out/test/$name.time" ]; then
    read -r result wall processor <"out/test/$name.time"
    printf '  %-14s %-7s %7s  processor %7s  %s\n' "$name" "$result" "$wall" "$processor" "$summary"
  elif [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then
    printf '  %-14s %s\n' "$name" "not run: a stage it waits for failed"
  fi
done
exit "$status"
