#!/usr/bin/env bash
# The built program on a private X server without a window manager, driven by xdotool: its window
# must appear with its caption at its place, and after each step (left click, resize, right click)
# its client area must equal, pixel for pixel, what triangle-snapshot --view shows after the same
# steps. Ends with a polite close (WM_DELETE_WINDOW) and the program's exit code.
#
# Usage: e2e_test.sh TRIANGLE TRIANGLE_SNAPSHOT X_CLOSE_WINDOW
# On failure the screenshots and the expected images stay in the folder it prints.
set -euo pipefail

[ $# -eq 3 ] || {
    echo "usage: $0 TRIANGLE TRIANGLE_SNAPSHOT X_CLOSE_WINDOW" >&2
    exit 2
}
triangle=$1 snapshot=$2 close_window=$3

# How long the X server and the program may take to show what a step asked for.
readonly timeout_ms=10000

work=$(mktemp -d "${TMPDIR:-/tmp}/triangle-e2e.XXXXXX")
xvfb_pid='' triangle_pid='' window=''

cleanup() {
    local status=$?
    [ -z "$triangle_pid" ] || kill "$triangle_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ "$status" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "The screenshots, expected images and logs are kept in $work" >&2
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/triangle.log" ]; then
        echo "--- the program's output:" >&2
        cat "$work/triangle.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool xwininfo import compare identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# wait_for COMMAND...: polls until COMMAND succeeds; fails after timeout_ms.
wait_for() {
    local deadline=$(($(now_ms) + timeout_ms))
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }

display_told() {
    running "$xvfb_pid" || fail "Xvfb ended: $(cat "$work/xvfb.log")"
    [ "$(wc -l <"$work/display")" -ge 1 ]
}

start_xvfb() {
    # Xvfb picks a free display and writes its number, then a newline, once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for display_told || fail "Xvfb told no display within $timeout_ms ms"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

start_triangle() {
    # The X server, whatever the calling session has.
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    "$triangle" >"$work/triangle.log" 2>&1 &
    triangle_pid=$!
}

# The window's geometry as xwininfo reports it: X Y WIDTH HEIGHT of its client area on the screen.
geometry() {
    xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}
client_size() { geometry | awk '{ print $3 "x" $4 }'; }

mapped_window() {
    running "$triangle_pid" || fail "the program ended before its window appeared"
    window=$(xdotool search --onlyvisible --name '^Triangle $' 2>/dev/null) || return 1
    [ "$(wc -w <<<"$window")" -eq 1 ] || fail "more than one window is called \"Triangle \": $window"
}

find_window() {
    wait_for mapped_window || fail "no mapped window called \"Triangle \" within $timeout_ms ms"
}

# shot FILE: what the window's client area shows now.
shot() { import -silent -window "$window" "png:$1"; }

image_size() { identify -format '%wx%h' "$1"; }

# The number of pixels that differ; both images must be the same size.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

same_image() {
    [ "$(image_size "$1")" = "$(image_size "$2")" ] && [ "$(differing_pixels "$1" "$2")" = 0 ]
}

shows() {
    running "$triangle_pid" || fail "the program ended while its window was expected to show a picture"
    shot "$2" && same_image "$1" "$2"
}

describe_difference() {
    local expected=$1 actual=$2 expected_size actual_size
    expected_size=$(image_size "$expected") actual_size=$(image_size "$actual")
    if [ "$expected_size" != "$actual_size" ]; then
        echo "the window shows ${actual_size} pixels, ${expected_size} expected"
    else
        compare "$expected" "$actual" "${actual%.png}.diff.png" 2>/dev/null || true
        echo "$(differing_pixels "$expected" "$actual") of ${actual_size} pixels differ" \
            "(see ${actual%.png}.diff.png)"
    fi
}

step=0
# expect_same_as_snapshot WHAT STEP...: waits until the client area shows what triangle-snapshot
# shows after the given steps, at the client's size.
expect_same_as_snapshot() {
    local what=$1
    shift
    step=$((step + 1))
    local expected="$work/$step-expected.png" actual="$work/$step-window.png"
    "$snapshot" --view "$expected" "$@" >/dev/null || fail "triangle-snapshot --view $* failed"
    wait_for shows "$expected" "$actual" ||
        fail "$what: after $timeout_ms ms $(describe_difference "$expected" "$actual");" \
            "expected triangle-snapshot --view FILE $*"
    echo "ok: $what"
}

# click BUTTON X Y: a press and release at X, Y in the window's client area.
click() { xdotool mousemove --sync --window "$window" "$2" "$3" click "$1"; }

has_size() { [ "$(client_size)" = "$1" ]; }

# resize W H: gives the window W x H pixels and waits until the X server has them.
resize() {
    xdotool windowsize "$window" "$1" "$2"
    wait_for has_size "$1x$2" || fail "the window stayed $(client_size) instead of $1x$2"
}

start_xvfb
start_triangle
find_window

# No window manager frames the window, so its client area is the whole outer 278 x 302 at 167, 44.
title=$(xdotool getwindowname "$window")
[ "$title" = "Triangle " ] || fail "the window is called \"$title\", not \"Triangle \""
read -r x y width height < <(geometry)
[ "$x,$y ${width}x$height" = "167,44 278x302" ] ||
    fail "the window is at $x,$y with ${width}x$height pixels, not at 167,44 with 278x302"
echo "ok: the window \"Triangle \" at 167,44, 278x302"

# Every step the program saw, at the client size it had then: the snapshot tool replays them.
steps=("size=$(client_size)")
expect_same_as_snapshot "the greeting, stretched over the client area" "${steps[@]}"

click 1 60 60
steps+=(click)
expect_same_as_snapshot "a left click draws the figure at the client's size" "${steps[@]}"

resize 320 240
steps+=(size=320x240)
expect_same_as_snapshot "a resize stretches the figure without drawing it anew" "${steps[@]}"

# The figure on the surface is 278 x 302 and the image 320 x 240: a right click that drew would
# leave a figure of another size. The resize after it is handled after the click, so once the
# resized view appears the click has been handled too.
before_right_click="$work/$step-window.png"
click 3 200 150
shot "$work/right-click.png"
same_image "$before_right_click" "$work/right-click.png" ||
    fail "a right click changed the window: $(describe_difference "$before_right_click" "$work/right-click.png")"
resize 400 300
steps+=(size=400x300)
expect_same_as_snapshot "a right click draws nothing" "${steps[@]}"

# Far from the first click, so that no double click can be taken from the two.
click 1 300 200
steps+=(click)
expect_same_as_snapshot "a left click after the resize draws the figure at 400x300" "${steps[@]}"

"$close_window" "$window" || fail "x_close_window could not ask the window to close"
wait_for ended "$triangle_pid" || fail "the program still runs $timeout_ms ms after its window was asked to close"
exit_code=0
wait "$triangle_pid" || exit_code=$?
triangle_pid=''
[ "$exit_code" -eq 0 ] || fail "the program exited with code $exit_code after a polite close"
echo "ok: a polite close ends the program with exit code 0"
