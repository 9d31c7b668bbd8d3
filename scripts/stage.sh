#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one stage of the test command (scripts/stages.mk) from the source tree: its output goes to
# out/test/NAME.log, printed when the stage fails; its wall clock and processor time (user and
# system, of every process it waited for) to out/test/NAME.time and one line.
#
#   bash scripts/stage.sh NAME COMMAND [ARG...]
set -uo pipefail
name=$1
shift
logs=out/test
mkdir -p "$logs"

minutes() { LC_ALL=C awk -v s="$1" 'BEGIN { s = int(s + 0.5); printf "%dm%02ds", s / 60, s % 60 }'; }

TIMEFORMAT='%R %U %S'
status=0
{ time "$@" >"$logs/$name.log" 2>&1; } 2>"$logs/$name.times" || status=$?
read -r wall user system <"$logs/$name.times"
processor=$(LC_ALL=C awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
result=passed
[ "$status" -eq 0 ] || result=FAILED
echo "$result $(minutes "$wall") $(minutes "$processor")" >"$logs/$name.time"
if [ "$status" -eq 0 ]; then
  echo "== $name: passed in $(minutes "$wall") (processor $(minutes "$processor"))"
else
  echo "== $name: FAILED after $(minutes "$wall"), exit code $status; its log:"
  cat "$logs/$name.log"
  echo "== end of the log of $name ($logs/$name.log)"
fi
exit "$status"
