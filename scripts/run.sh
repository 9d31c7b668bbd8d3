#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program (and the helper that closes it when there is no
# display; the test command builds the rest), and runs it. On a usable display it simply starts the
# program there. Without one it runs the program on a private X server (Xvfb), saves a screenshot
# of the greeting and one of the figure after a left click on the image under out/, and closes
# the program as a window manager's close button does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
bash "$root/scripts/setup.sh" --run
# Only what the program needs is installed yet: the test folders whose tools come with the test
# command are left out until it configures the same build again.
preset_configure dev "" -DPIXLAND_ALL_TESTS=OFF
PIXLAND_BUILD_NICE=0 preset_build dev "" --target pixland x_close_window
pixland="$root/build/app/pixland"
close_window="$root/build/xsession/x_close_window"

wayland_reachable() {
    [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
    [ -S "$socket" ]
}
x_reachable() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

if wayland_reachable || x_reachable; then
    exec "$pixland"
fi

# shellcheck source=xsession/x_session.sh
source "$root/xsession/x_session.sh"
# The X server and the program may take 10 s to show what was asked for; polled every 50 ms.
x_session_begin pixland-run 10000 0.05 ''
out="$root/out"

# fail MESSAGE...: reports a failure as this command's, with the program's output, and ends the script.
fail() {
    echo "run.sh: $*" >&2
    [ ! -s "$work/pixland.log" ] || cat "$work/pixland.log" >&2
    exit 1
}

# A frame is flushed to the server whole; two equal screenshots in a row say painting is over.
steady_shot() {
    shot "$1" && sleep 0.05 && shot "$work/again.png" && same_image "$1" "$work/again.png"
}
# The root is black (-br) and the window white (clWhite), so a white corner means it is painted.
painted() { steady_shot "$1" && [ "$(convert "$1" -format '%[hex:p{0,0}]' info:)" = FFFFFF ]; }
changed_from() { steady_shot "$2" && ! same_image "$1" "$2"; }


echo "No display: running the program on a private X server (Xvfb)."
# -br: a black root, so that the window's white shows when it is painted.
start_xvfb -br
start_program "$pixland"
find_window "the program"

mkdir -p "$out"
wait_for painted "$out/greeting.png" || fail "the greeting was not painted"
xdotool mousemove --sync --window "$window" 100 100 click 1
wait_for changed_from "$out/greeting.png" "$out/pixland.png" || fail "a click on the image changed nothing"

close_politely "$close_window" "the program"

echo "The greeting:             $out/greeting.png"
echo "The figure after a click: $out/pixland.png"
