#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program as a screen reader meets it: on a private session bus with the accessibility
# bus and its registry (at-spi2-core), on a private X server, with Qt's accessibility bridge
# switched on. accessibility_tree.py reads the tree through pyatspi before a click, after a click
# and after a resize and a click; every line must be as below: the window a frame named by its
# caption, the drawing area an image whose description tells what it shows, and a change event
# telling the new description after each click.
#
# Usage: accessibility_test.sh PIXLAND
# Run it under its own session bus: dbus-run-session -- bash accessibility_test.sh PIXLAND.
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 PIXLAND" >&2
    exit 2
}
pixland=$1
here=$(dirname "${BASH_SOURCE[0]}")

# shellcheck source=xsession/x_session.sh
source "$here/../../xsession/x_session.sh"
# The buses, the X server and the program may take 10 s; polled every 50 ms.
x_session_begin pixland-accessibility 10000 0.05 "The logs are kept in"

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool "$launcher" /usr/libexec/at-spi2-registryd; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs at-spi2-core)"
done
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run the test under dbus-run-session"
# Debian's pyatspi is for the system's Python, whatever python3 comes first on PATH.
/usr/bin/python3 -c 'import pyatspi' 2>"$work/python.log" ||
    fail "pyatspi cannot be imported (bash scripts/setup.sh installs python3-pyatspi): $(cat "$work/python.log")"

start_xvfb
# The accessibility bus and its registry, which the program's bridge and the client both find
# through the session bus.
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; x_session_cleanup' EXIT
# Asks whether the launcher holds its name, without starting another one through the session bus.
a11y_bus() {
    running "$launcher_pid" || fail "at-spi-bus-launcher ended: $(cat "$work/launcher.log")"
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_for a11y_bus || fail "the accessibility bus did not start within $timeout_ms ms"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$pixland"
find_window "the program"

/usr/bin/python3 "$here/accessibility_tree.py" "$window" >"$work/tree.txt" 2>"$work/python.log" ||
    fail "accessibility_tree.py failed: $(cat "$work/python.log")"

figure_270x275="Figure on 270 × 275 pixels: blue axes crossing at (0, 0), column 98, row 200; red triangle A (−20, −10) at column 49, row 225, B (10, 50) at column 122, row 75, C (50, 25) at column 220, row 137."
# Where the six-byte offset puts C a row above the exact 137.
figure_269x274="Figure on 269 × 274 pixels: blue axes crossing at (0, 0), column 97, row 199; red triangle A (−20, −10) at column 48, row 224, B (10, 50) at column 122, row 74, C (50, 25) at column 220, row 136."
expected="before a click:
application \"pixland\"
  frame \"Triangle \"
    image \"Drawing area\": \"Click on me!\"
after a left click, told: \"$figure_270x275\"
application \"pixland\"
  frame \"Triangle \"
    image \"Drawing area\": \"$figure_270x275\"
after a resize to 269 x 274 and a left click, told: \"$figure_269x274\"
application \"pixland\"
  frame \"Triangle \"
    image \"Drawing area\": \"$figure_269x274\""
differences=$(diff <(echo "$expected") "$work/tree.txt") ||
    fail "the accessibility tree differs (< expected, > read):"$'\n'"$differences"
cat "$work/tree.txt"
echo "ok: a screen reader reads the frame, the drawing area and what it shows, and hears each change"
