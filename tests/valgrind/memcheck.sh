#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program under valgrind's memcheck on a private X server without a window manager: it
# starts, takes 50 left clicks and 20 resizes from xdotool, and is closed politely. After every
# resize and after every click that changes the picture, the client area must equal, pixel for
# pixel, what pixland-snapshot --view shows after the same steps. Fails on any memcheck error (an
# invalid read or write, a use of an uninitialised value, a bad free) and on any definite leak,
# except the toolkit's and the system libraries' own, suppressed in SUPPRESSIONS with the reason.
#
# Usage: memcheck.sh PIXLAND PIXLAND_SNAPSHOT X_CLOSE_WINDOW SUPPRESSIONS
# On failure memcheck's report, the screenshots and the expected images stay in the folder it prints.
set -euo pipefail

[ $# -eq 4 ] || {
    echo "usage: $0 PIXLAND PIXLAND_SNAPSHOT X_CLOSE_WINDOW SUPPRESSIONS" >&2
    exit 2
}
pixland=$1 snapshot=$2 close_window=$3 suppressions=$4

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
# Under memcheck the program runs 20 to 50 times slower than alone, its start and its leak check
# at the end slower still: each step may take 120 s to show; polled every 100 ms.
x_session_begin pixland-memcheck 120000 0.1 \
    "memcheck's report, the screenshots and the expected images are kept in"
# memcheck's exit code when it found an error; the program itself only ever exits with 0 or 1.
readonly memcheck_failed=99

for tool in valgrind Xvfb xdotool xwininfo xprop import compare identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done

# A session bus address that leads nowhere: the toolkit's bus connection fails at once, the same
# way on every machine, and libdbus starts no bus daemon for the program.
start_under_memcheck() {
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
    start_program valgrind --tool=memcheck --error-exitcode="$memcheck_failed" --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --suppressions="$suppressions" \
        --gen-suppressions=all --num-callers=40 --log-file="$work/memcheck.log" \
        "$pixland"
}

# valgrind runs the x87 unit's arithmetic at double precision, not extended: a point close to a
# pixel's edge can land one pixel over from where it lands natively (at 177 x 231 vertex B moves
# a row). So the expected pictures come from pixland-snapshot under valgrind too, whose --tool=none
# only translates the code, and lands every point where the program under memcheck does.
steps=() step=0 snapshot_pid=''
# predict: starts drawing what the window must show after the steps so far; it runs while the
# program under memcheck works on the same step.
predict() {
    step=$((step + 1))
    valgrind --tool=none --log-file="$work/$step-snapshot.log" \
        "$snapshot" --view "$work/$step-expected.png" "${steps[@]}" >/dev/null 2>&1 &
    snapshot_pid=$!
}
# expect_prediction WHAT: waits until the client area shows the last prediction.
expect_prediction() {
    local expected="$work/$step-expected.png" actual="$work/$step-window.png"
    wait "$snapshot_pid" || fail "pixland-snapshot --view FILE ${steps[*]} failed"
    wait_for shows "$expected" "$actual" ||
        fail "$1: after $timeout_ms ms the window does not show what pixland-snapshot --view FILE" \
            "${steps[*]} shows (see $expected and $actual)"
}

# When the program takes a button press from the X server it stamps the press's server time on
# its window as _NET_WM_USER_TIME, so a new stamp says that the press has reached the program.
user_time() { xprop -id "$window" _NET_WM_USER_TIME 2>/dev/null | awk -F' = ' '/= / { print $2 }'; }
user_time_changed_from() { [ "$(user_time)" != "$1" ]; }

clicks=0
# Two places far enough apart that no two clicks in a row make a double click, however close
# in time they reach the program.
spot_x=(30 110) spot_y=(30 95)
# click WHAT: a left click on the image, at the other spot than the last click's.
click() {
    local before
    steps+=(click)
    before=$(user_time)
    xdotool mousemove --sync --window "$window" "${spot_x[clicks % 2]}" "${spot_y[clicks % 2]}" click 1
    clicks=$((clicks + 1))
    wait_for user_time_changed_from "$before" || fail "$1: the program did not take click $clicks"
}

resize() {
    steps+=("size=$1x$2")
    predict
    xdotool windowsize "$window" "$1" "$2"
    wait_for has_size "$1x$2" || fail "the window stayed $(client_size) instead of $1x$2"
}

start_xvfb
started=$(now_ms)
start_under_memcheck
find_window "the program"
steps+=("size=$(client_size)")
predict
expect_prediction "the greeting"
echo "ok: the window shows the greeting under memcheck after $((($(now_ms) - started) / 1000)) s"

# Each round: a resize, which stretches the figure, a click that draws it anew at the new size,
# and one or two clicks more that draw the same figure again. No size follows itself, so every
# resize and every first click after one changes the picture.
click "the first click"
predict
expect_prediction "the first click"
for round in $(seq 0 19); do
    resize $((160 + (round * 67) % 240)) $((140 + (round * 41) % 180))
    expect_prediction "resize $((round + 1))"
    click "the first click after resize $((round + 1))"
    predict
    expect_prediction "the first click after resize $((round + 1))"
    for _ in $(seq $((round < 9 ? 2 : 1))); do click "a click after resize $((round + 1))"; done
    # The events reach the program in order, so once it shows the resize of the next round, or
    # has closed, it has handled these clicks too.
done
predict
expect_prediction "the last clicks"
[ "$clicks" -eq 50 ] || fail "the test made $clicks clicks instead of 50"
echo "ok: 50 clicks and 20 resizes, the window showing what pixland-snapshot shows after each change"

ask_to_close "$close_window" "the program"
if [ "$exit_code" -eq "$memcheck_failed" ]; then
    echo "--- memcheck's report:" >&2
    cat "$work/memcheck.log" >&2
    fail "memcheck found errors or definite leaks (its report is above)"
fi
[ "$exit_code" -eq 0 ] || fail "the program exited with code $exit_code after a polite close"
grep -q 'ERROR SUMMARY: 0 errors' "$work/memcheck.log" || fail "memcheck's report has no clean summary"
grep -E 'definitely lost:|ERROR SUMMARY:' "$work/memcheck.log" | sed 's/^==[0-9]*== */memcheck: /'
echo "ok: no memcheck error and no definite leak after $((($(now_ms) - started) / 1000)) s"
