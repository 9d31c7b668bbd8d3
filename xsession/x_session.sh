# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Helpers for running the program on a private X server (Xvfb) without a window manager, sourced
# by the end-to-end, memcheck and package tests and by scripts/run.sh.
#
# x_session_begin makes the work folder and sets what the others use: work, timeout_ms,
# poll_seconds, xvfb_pid, pixland_pid and window. The program's output goes to $work/pixland.log.
# fail ends the script with a message; a script may define its own after sourcing this file.

# x_session_begin NAME TIMEOUT_MS POLL_SECONDS KEPT_MESSAGE: makes the work folder and the cleanup trap.
# wait_for gives up after TIMEOUT_MS and polls every POLL_SECONDS. On failure the folder stays and
# KEPT_MESSAGE is printed before its path; an empty KEPT_MESSAGE removes it whatever the outcome.
x_session_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    declare -gr timeout_ms=$2 poll_seconds=$3 kept_message=$4
    xvfb_pid='' pixland_pid='' window=''
    trap x_session_cleanup EXIT
    trap 'exit 130' INT TERM
}

# Ends the program and the X server, and removes the work folder unless it is kept for a failure.
x_session_cleanup() {
    local status=$?
    [ -z "$pixland_pid" ] || kill "$pixland_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ "$status" -eq 0 ] || [ -z "$kept_message" ]; then
        rm -rf "$work"
    else
        echo "$kept_message $work" >&2
    fi
}

# fail MESSAGE...: reports a failure with the program's output so far and ends the script.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/pixland.log" ]; then
        echo "--- the program's output:" >&2
        cat "$work/pixland.log" >&2
    fi
    exit 1
}

# The time in milliseconds.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# wait_for COMMAND...: polls until COMMAND succeeds; returns 1 after timeout_ms.
wait_for() {
    local deadline=$(($(now_ms) + timeout_ms))
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep "$poll_seconds"
    done
}

# running PID: whether the process still runs.
running() { kill -0 "$1" 2>/dev/null; }
# ended PID: whether the process has ended.
ended() { ! running "$1"; }

# Whether Xvfb has written its display number; fails when Xvfb has ended.
display_told() {
    running "$xvfb_pid" || fail "Xvfb ended: $(cat "$work/xvfb.log")"
    [ "$(wc -l <"$work/display")" -ge 1 ]
}

# start_xvfb [XVFB_OPTION...]: starts Xvfb on a free display and points later clients at it.
# shellcheck disable=SC2120 # most callers pass no option
start_xvfb() {
    # Xvfb picks a free display and writes its number, then a newline, once it accepts clients.
    # -noreset: by default the server resets when its last client leaves (xdpyinfo below, or a
    # program a test has ended), and a client that connects during the reset is refused.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for display_told || fail "Xvfb told no display within $timeout_ms ms"
    # The X server, whatever the calling session has.
    unset WAYLAND_DISPLAY
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    # The number is told once the server listens; a client is served only once it answers one.
    wait_for display_answers || fail "Xvfb on $DISPLAY answered no client within $timeout_ms ms"
}

display_answers() { xdpyinfo >/dev/null 2>&1; }

# start_program COMMAND...: runs COMMAND in the background with its output in $work/pixland.log.
start_program() {
    "$@" >"$work/pixland.log" 2>&1 &
    pixland_pid=$!
}

# mapped_window WHAT: whether the program's window is mapped; sets window; fails when WHAT has ended.
mapped_window() {
    running "$pixland_pid" || fail "$1 ended before its window appeared"
    window=$(xdotool search --onlyvisible --name '^Triangle $' 2>/dev/null) || return 1
    [ "$(wc -w <<<"$window")" -eq 1 ] || fail "more than one window is called \"Triangle \": $window"
}

# find_window WHAT: waits for the one mapped window called "Triangle " of the program WHAT names.
find_window() {
    wait_for mapped_window "$1" || fail "no mapped window called \"Triangle \" within $timeout_ms ms"
}

# The window's client area size as WIDTHxHEIGHT.
client_size() {
    xwininfo -id "$window" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }'
}
# has_size WIDTHxHEIGHT: whether the client area has that size.
has_size() { [ "$(client_size)" = "$1" ]; }

# shot FILE: what the window's client area shows now.
shot() { import -silent -window "$window" "png:$1"; }

# image_size FILE: the image's size as WIDTHxHEIGHT.
image_size() { identify -format '%wx%h' "$1"; }

# differing_pixels A B: the number of pixels that differ; both images must be the same size.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# same_image A B: whether the two images have the same size and pixels.
same_image() {
    [ "$(image_size "$1")" = "$(image_size "$2")" ] && [ "$(differing_pixels "$1" "$2")" = 0 ]
}

# ask_to_close CLOSE_WINDOW WHAT: asks the window to close as a window manager's close button does
# (CLOSE_WINDOW is the helper x_close_window), waits for WHAT, the program, to end and sets
# exit_code to its exit code; fails when it cannot ask, or WHAT still runs after timeout_ms.
ask_to_close() {
    "$1" "$window" || fail "x_close_window could not ask the window to close"
    wait_for ended "$pixland_pid" || fail "$2 still runs $timeout_ms ms after its window was asked to close"
    exit_code=0
    wait "$pixland_pid" || exit_code=$?
    pixland_pid=''
}

# close_politely CLOSE_WINDOW WHAT: ask_to_close, and fails unless WHAT ended with exit code 0.
close_politely() {
    ask_to_close "$@"
    [ "$exit_code" -eq 0 ] || fail "$2 exited with code $exit_code after a polite close"
}

# shows EXPECTED ACTUAL: shoots the window into ACTUAL and tells whether it equals EXPECTED.
shows() {
    running "$pixland_pid" || fail "the program ended while its window was expected to show a picture"
    shot "$2" && same_image "$1" "$2"
}
