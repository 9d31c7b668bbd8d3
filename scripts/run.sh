#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program. On a usable display it simply starts the
# program there. Without one it runs the program on a private X server (Xvfb), saves a screenshot
# of the greeting and one of the figure after a left click on the image under out/, and closes
# the program as a window manager's close button does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
triangle="$root/build/app/triangle"
close_window="$root/build/tests/e2e/x_close_window"

wayland_reachable() {
    [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
    [ -S "$socket" ]
}
x_reachable() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

if wayland_reachable || x_reachable; then
    exec "$triangle"
fi

# How long the X server and the program may take to show what was asked for.
readonly timeout_ms=10000
out="$root/out"
work=$(mktemp -d "${TMPDIR:-/tmp}/triangle-run.XXXXXX")
xvfb_pid='' triangle_pid='' window=''

cleanup() {
    [ -z "$triangle_pid" ] || kill "$triangle_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "run.sh: $*" >&2
    [ ! -s "$work/triangle.log" ] || cat "$work/triangle.log" >&2
    exit 1
}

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
display_told() { running "$xvfb_pid" && [ "$(wc -l <"$work/display")" -ge 1 ]; }

shot() { import -silent -window "$window" "png:$1"; }
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# A frame is flushed to the server whole; two equal screenshots in a row say painting is over.
steady_shot() {
    shot "$1" && sleep 0.05 && shot "$work/again.png" && same_image "$1" "$work/again.png"
}
# The root is black (-br) and the window white (clWhite), so a white corner means it is painted.
painted() { steady_shot "$1" && [ "$(convert "$1" -format '%[hex:p{0,0}]' info:)" = FFFFFF ]; }
changed_from() { steady_shot "$2" && ! same_image "$1" "$2"; }

[ -x "$close_window" ] || fail "$close_window is missing: it is built with the tests"

echo "No display: running the program on a private X server (Xvfb)."
# Xvfb picks a free display and writes its number, then a newline, once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for display_told || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$triangle" >"$work/triangle.log" 2>&1 &
triangle_pid=$!
window=$(timeout "$((timeout_ms / 1000))" xdotool search --sync --onlyvisible --name '^Triangle $' | head -n 1) ||
    fail "the program's window did not appear"

mkdir -p "$out"
wait_for painted "$out/greeting.png" || fail "the greeting was not painted"
xdotool mousemove --sync --window "$window" 100 100 click 1
wait_for changed_from "$out/greeting.png" "$out/triangle.png" || fail "a click on the image changed nothing"

"$close_window" "$window"
wait_for ended "$triangle_pid" || fail "the program did not end when its window was closed"
exit_code=0
wait "$triangle_pid" || exit_code=$?
triangle_pid=''
[ "$exit_code" -eq 0 ] || fail "the program exited with code $exit_code"

echo "The greeting:             $out/greeting.png"
echo "The figure after a click: $out/triangle.png"
