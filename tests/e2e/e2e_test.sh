#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program on a private X server without a window manager, driven by xdotool: its window
# must appear with its caption at its place, and after each step (left click, resize, right click)
# its client area must equal, pixel for pixel, what pixland-snapshot --view shows after the same
# steps. Ends with a polite close (WM_DELETE_WINDOW) and the program's exit code.
#
# Usage: e2e_test.sh PIXLAND PIXLAND_SNAPSHOT X_CLOSE_WINDOW
# On failure the screenshots and the expected images stay in the folder it prints.
set -euo pipefail

[ $# -eq 3 ] || {
    echo "usage: $0 PIXLAND PIXLAND_SNAPSHOT X_CLOSE_WINDOW" >&2
    exit 2
}
pixland=$1 snapshot=$2 close_window=$3

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
# The X server and the program may take 10 s to show what a step asked for; polled every 50 ms.
x_session_begin pixland-e2e 10000 0.05 "The screenshots, expected images and logs are kept in"

for tool in Xvfb xdotool xwininfo import compare identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

# The window's geometry as xwininfo reports it: X Y WIDTH HEIGHT of its client area on the screen.
geometry() {
    xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# describe_difference EXPECTED ACTUAL: how the two screenshots differ, in words.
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
# expect_same_as_snapshot WHAT STEP...: waits until the client area shows what pixland-snapshot
# shows after the given steps, at the client's size.
expect_same_as_snapshot() {
    local what=$1
    shift
    step=$((step + 1))
    local expected="$work/$step-expected.png" actual="$work/$step-window.png"
    "$snapshot" --view "$expected" "$@" >/dev/null || fail "pixland-snapshot --view $* failed"
    wait_for shows "$expected" "$actual" ||
        fail "$what: after $timeout_ms ms $(describe_difference "$expected" "$actual");" \
            "expected pixland-snapshot --view FILE $*"
    echo "ok: $what"
}

# click BUTTON X Y: a press and release at X, Y in the window's client area.
click() { xdotool mousemove --sync --window "$window" "$2" "$3" click "$1"; }

# resize W H: gives the window W x H pixels and waits until the X server has them.
resize() {
    xdotool windowsize "$window" "$1" "$2"
    wait_for has_size "$1x$2" || fail "the window stayed $(client_size) instead of $1x$2"
}

start_xvfb
start_program "$pixland"
find_window "the program"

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

close_politely "$close_window" "the program"
echo "ok: a polite close ends the program with exit code 0"
