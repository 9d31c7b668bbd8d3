#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole pixland-explain command for the README's map, start to PNG file written, run RUNS
# times: the median wall-clock time, and the processor time it used (which a busy machine
# disturbs less). Prints a table row with its target. Never fails for slowness; fails when the
# command fails.
#
#   explain_command_bench.sh PIXLAND_EXPLAIN [RUNS]    RUNS 21 unless given
set -euo pipefail

[ $# -ge 1 ] || {
    echo "usage: $0 PIXLAND_EXPLAIN [RUNS]" >&2
    exit 2
}
explain=$1 runs=${2:-21}
[ "$runs" -ge 1 ] || { echo "explain_command_bench.sh: RUNS must be at least 1" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-explain-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# bash's time keyword: wall-clock, user and system seconds, to the millisecond.
TIMEFORMAT='%R %U %S'
for ((run = 1; run <= runs; ++run)); do
    { time "$explain" --map "$work/map.png" 1024x1024 >/dev/null; } 2>>"$work/times" ||
        { echo "explain_command_bench.sh: pixland-explain --map FILE 1024x1024 failed" >&2; exit 1; }
done

# The medians of the wall-clock times and of the processor times, each sorted on its own.
median() { sort -n | awk '{ value[NR] = $1 } END { printf "%.1f", value[int((NR + 1) / 2)] * 1000 }'; }
real_ms=$(awk '{ print $1 }' "$work/times" | median)
cpu_ms=$(awk '{ print $2 + $3 }' "$work/times" | median)
target='< 1 s'
awk -v ms="$real_ms" 'BEGIN { exit !(ms >= 1000) }' && target+=' MISSED'

printf '\n| %-50s | %10s | %10s | %-12s |\n' "figure (median of $runs runs)" "wall clock" processor target
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..52})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..12})" \
    "$(printf -- '-%.0s' {1..14})"
printf '| %-50s | %7s ms | %7s ms | %-12s |\n' "pixland-explain --map FILE.png 1024x1024, whole" "$real_ms" "$cpu_ms" "$target"
