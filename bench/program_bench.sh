#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole program against a minimal Qt Widgets program (bench_minimal_qt: the same 278 x 302
# window with a 270 x 275 image and one line of text), side by side on one private X server
# (Xvfb), runs alternating between the two. Everything is observed from outside through the X
# server by x_probe, which starts each program itself: the time from the start to the greeting on
# the screen (and the processor time used until then, which a busy machine disturbs less), the
# peak resident memory, the time from a click to its repaint on the screen, and the resident
# memory after 10,000 clicks against after 100. Prints the medians, their ratios and the targets
# as a table. Never fails for slowness; fails when a program cannot be driven.
#
# Both run in a session as a desktop gives them: a session bus of their own (dbus-run-session),
# which Qt's accessibility bridge asks at start. Without one, the yardstick's D-Bus library would
# start a bus for the display (dbus-launch --autolaunch) and wait for it, while the program skips
# the bus (KeepToTheSessionsBus): the yardstick slowed by work no desktop session makes, the
# program flattered by it. The yardstick draws its text straight onto the window, as the least
# Qt program does (bench/minimal_qt.cpp).
#
#   program_bench.sh PIXLAND BENCH_MINIMAL_QT X_PROBE [RUNS]    RUNS of each, 21 unless given
set -euo pipefail

[ $# -ge 3 ] || {
    echo "usage: $0 PIXLAND BENCH_MINIMAL_QT X_PROBE [RUNS]" >&2
    exit 2
}
# The whole run under its own session bus, which ends with it.
if [ -z "${PIXLAND_BENCH_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || {
        echo "program_bench.sh: dbus-run-session is missing: bash scripts/setup.sh installs it" >&2
        exit 1
    }
    PIXLAND_BENCH_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
pixland=$1 minimal=$2 probe=$3 runs=${4:-21}
[ "$runs" -ge 1 ] || { echo "program_bench.sh: RUNS must be at least 1" >&2; exit 2; }

# Clicks a run: the first 100 warm the program up, the last 200 are timed.
readonly clicks=300 timed=200 long_clicks=10000
# The greeting "Click on me!" lies here in the client area of both windows.
readonly greeting_area=96,104,110,28
# The longest a single probe may take before the run is given up.
readonly probe_timeout=120

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-bench.XXXXXX")
xvfb_pid=''

cleanup() {
    # The probe kills its program when it is ended; Xvfb is ours.
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "program_bench.sh: $*" >&2
    exit 1
}

for tool in Xvfb "$pixland" "$minimal" "$probe"; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done

# Xvfb picks a free display and writes its number, then a newline, once it accepts clients.
# -noreset: the server would reset whenever its last client leaves, between runs, refusing a client
# that connects meanwhile.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ "$(wc -l <"$work/display")" -ge 1 ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$work/xvfb.log")"
    sleep 0.05
done
[ "$(wc -l <"$work/display")" -ge 1 ] || fail "Xvfb told no display in 5 s"
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

# probe NAME OUTPUT [X_PROBE OPTIONS...]: one run of the program called NAME.
probe() {
    local name=$1 output=$2 title program
    shift 2
    case $name in
    pixland) title='Triangle ' program=$pixland ;;
    minimal) title='Minimal ' program=$minimal ;;
    esac
    timeout "$probe_timeout" "$probe" --title "$title" --greeting-area "$greeting_area" \
        --greeting "$work/$name.greeting" "$@" -- "$program" >"$output" 2>"$output.err" ||
        fail "$name: $(cat "$output.err")"
}

# value FILE NAME: the figure NAME of a probe's output.
value() { sed -n "s/^$2=//p" "$1"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "Whole program against a minimal Qt Widgets program on Xvfb ($DISPLAY), $runs runs each, alternating."
# The first run of each learns what its greeting looks like on the screen, and warms the caches.
for name in pixland minimal; do probe "$name" "$work/learn-$name.out"; done

for run in $(seq "$runs"); do
    # Alternating which goes first cancels a drift of the machine between the two.
    order=(pixland minimal)
    [ $((run % 2)) -eq 1 ] || order=(minimal pixland)
    for name in "${order[@]}"; do
        probe "$name" "$work/$name-$run.out" --clicks "$clicks" --timed "$timed"
        value "$work/$name-$run.out" greeting_ms >>"$work/$name.greeting_ms"
        value "$work/$name-$run.out" greeting_cpu_ms >>"$work/$name.cpu_ms"
        value "$work/$name-$run.out" peak_kib >>"$work/$name.peak_kib"
        value "$work/$name-$run.out" click_median_ms >>"$work/$name.click_ms"
    done
    printf '  run %2d: start to greeting %7.2f ms and %7.2f ms (minimal)\n' "$run" \
        "$(value "$work/pixland-$run.out" greeting_ms)" "$(value "$work/minimal-$run.out" greeting_ms)"
done

echo "  10,000 clicks each, resident memory after 100 and after 10,000 ..."
for name in pixland minimal; do
    probe "$name" "$work/$name-long.out" --clicks "$long_clicks" --timed "$timed" --rss-after 100 \
        --rss-after "$long_clicks"
done

# The growth of the resident memory of a program from its 100th click to its last, in KiB.
growth() {
    local after_100 after_last
    after_100=$(value "$work/$1-long.out" rss_after_100_kib)
    after_last=$(value "$work/$1-long.out" "rss_after_${long_clicks}_kib")
    echo $((${after_last%.*} - ${after_100%.*}))
}

awk -v runs="$runs" -v timed="$timed" -v long="$long_clicks" \
    -v ts="$(median <"$work/pixland.greeting_ms")" -v ms="$(median <"$work/minimal.greeting_ms")" \
    -v tu="$(median <"$work/pixland.cpu_ms")" -v mu="$(median <"$work/minimal.cpu_ms")" \
    -v tp="$(median <"$work/pixland.peak_kib")" -v mp="$(median <"$work/minimal.peak_kib")" \
    -v tc="$(median <"$work/pixland.click_ms")" -v mc="$(median <"$work/minimal.click_ms")" \
    -v tg="$(growth pixland)" -v mg="$(growth minimal)" '
function row(figure, program, yardstick, measured, target, met) {
    printf "| %-44s | %11s | %11s | %14s | %-17s |\n", figure, program, yardstick, measured, target (met ? "" : " MISSED")
}
BEGIN {
    printf "\n| %-44s | %11s | %11s | %14s | %-17s |\n", "figure (median of " runs " runs)", "program", "minimal Qt", "measured", "target"
    printf "|%s|%s|%s|%s|%s|\n", "----------------------------------------------", "-------------", "-------------", "----------------", "-------------------"
    ratio = ts / ms
    row("start to greeting on the screen", sprintf("%.1f ms", ts), sprintf("%.1f ms", ms), sprintf("ratio %.3f", ratio), "ratio <= 1.05", ratio <= 1.05)
    row("  processor time used until then", sprintf("%.1f ms", tu), sprintf("%.1f ms", mu), sprintf("ratio %.3f", tu / mu), "-", 1)
    extra = (tp - mp) / 1024
    row("peak resident memory (VmHWM)", sprintf("%.1f MiB", tp / 1024), sprintf("%.1f MiB", mp / 1024), sprintf("%+.2f MiB", extra), "<= +4 MiB", extra <= 4)
    row("resident after " long " clicks - after 100", sprintf("%+d KiB", tg), sprintf("%+d KiB", mg), sprintf("%+d KiB", tg), "<= +256 KiB", tg <= 256)
    row("click to figure on the screen (of " timed ")", sprintf("%.2f ms", tc), sprintf("%.2f ms", mc), sprintf("%.2f ms", tc), "< 5 ms", tc < 5)
}'
