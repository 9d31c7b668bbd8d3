#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program started on a private X server in an environment that a launcher, a service
# manager, a session or a display can give it:
#   closed-descriptors  standard error closed, and Qt writing lines at the start:
#                       the window must appear and a polite close end the program with 0 (were the
#                       X connection to take descriptor 2, the lines would go into it and the
#                       program would wait for ever);
#   no-runtime-folder   XDG_RUNTIME_DIR unset: not a word on standard error, and nothing left in
#                       the temporary folder once the program has ended;
#   no-session-bus      DBUS_SESSION_BUS_ADDRESS unset too (and dbus-launch installed, which the
#                       D-Bus library would start for the X display): nothing the program started
#                       runs on, and nothing is left in the temporary folder, after a close or
#                       after the X server is gone;
#   thread-limit        a limit on the number of processes (ulimit -u) that leaves Qt no thread, or
#                       no thread but its X connection's reader (the accessibility bridge's D-Bus
#                       thread then fails, which Qt would wait for for ever): one line that names
#                       the cause, exit code 1, never a hang. As root the program runs as the
#                       unprivileged user pixland-limits, which the test creates the first time,
#                       since root is not held to the limit;
#   plugin-unloadable   a platform plugin the dynamic loader cannot load (a library it needs is
#                       broken, as memory that runs out at load time makes it): one line with the
#                       loader's reason, exit code 1, never "cannot reach the X display";
#   scale-factors       QT_SCALE_FACTOR of no use (0, -1, NaN, infinite, 10^9, not a number): one line
#                       that names it, exit code 1; one the window can take, 10, on a 1024 x 768
#                       screen, and a 200 x 200 screen: the window starts on the screen, at its own
#                       167, 44 where it fits there;
#   eight-bit-display   a screen of 8 bits a pixel, which cannot show the program's colours: one
#                       line that says so, exit code 1;
#   empty-title         the error box of a program file whose title is empty (".hidden"), and of
#                       two whose titles are not: the caption a window manager shows
#                       (_NET_WM_NAME) is the title, as WM_NAME is, and nothing else.
#
# Usage: start_environment_test.sh PIXLAND X_CLOSE_WINDOW X_ERROR_BOX ENVIRONMENT
set -euo pipefail

[ $# -eq 4 ] || {
    echo "usage: $0 PIXLAND X_CLOSE_WINDOW X_ERROR_BOX closed-descriptors|no-runtime-folder|no-session-bus|thread-limit|plugin-unloadable|scale-factors|eight-bit-display|empty-title" >&2
    exit 2
}
pixland=$1 close_window=$2 error_box=$3 environment=$4

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
x_session_begin pixland-start-environment 10000 0.05 "The logs are kept in"

for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

# property WINDOW NAME: the value of the window's text property, without its quotes.
property() {
    local value
    value=$(xprop -id "$1" -notype "$2")
    value=${value#*= }
    [[ $value != "$2"* ]] || value='' # "NAME:  not found." or an empty value
    value=${value#\"}
    echo "${value%\"}"
}

# box_window: whether the error box of the program started last is mapped; sets window.
box_window() {
    running "$pixland_pid" || fail "the error box's program ended before its box appeared"
    window=$(xdotool search --onlyvisible --pid "$pixland_pid" 2>/dev/null | head -n 1) && [ -n "$window" ]
}

case $environment in
closed-descriptors)
    start_xvfb
    # Standard error alone closed, as a launcher may start the program: the X connection would be
    # the lowest free descriptor, 2. Qt's debug lines of its platform come after it is open.
    QT_LOGGING_RULES='qt.qpa.*=true' "$pixland" 2>&- &
    pixland_pid=$!
    find_window "the program"
    close_politely "$close_window" "the program"
    echo "ok: with standard error closed the window appears and closes"
    ;;
no-runtime-folder)
    start_xvfb
    mkdir "$work/tmp"
    start_program env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "$pixland"
    find_window "the program"
    close_politely "$close_window" "the program"
    [ ! -s "$work/pixland.log" ] || fail "the program wrote on standard output or error"
    leftovers=$(ls -A "$work/tmp")
    [ -z "$leftovers" ] || fail "the program left in the temporary folder: $leftovers"
    echo "ok: without XDG_RUNTIME_DIR the program says nothing and leaves nothing"
    # A TMPDIR that is no temporary folder (relative, missing, longer than a path may be): the
    # program's folder goes to /tmp, and Qt has nothing to warn of.
    for unusable in tmp "$work/missing" "/$(printf 'x%.0s' {1..5000})"; do
        start_program env -u XDG_RUNTIME_DIR TMPDIR="$unusable" "$pixland"
        find_window "the program"
        close_politely "$close_window" "the program"
        [ ! -s "$work/pixland.log" ] || fail "with TMPDIR=${unusable:0:60} the program wrote on standard output or error"
    done
    echo "ok: with a relative, missing or overlong TMPDIR the program says nothing"
    ;;
no-session-bus)
    command -v dbus-launch >/dev/null || fail "dbus-launch is missing (bash scripts/setup.sh installs it)"
    mkdir "$work/tmp"
    # Every process the program starts inherits its environment, and with it this mark.
    mark=PIXLAND_TEST_MARK=$work
    # started: the processes that carry the mark, each as "PID COMMAND"; they are ended.
    started() {
        local environ pid
        for environ in /proc/[0-9]*/environ; do
            pid=${environ#/proc/}
            pid=${pid%/environ}
            tr '\0' '\n' <"$environ" 2>/dev/null | grep -qxF "$mark" || continue
            echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
            kill "$pid" 2>/dev/null || true
        done
    }
    for ending in close server-gone; do
        start_xvfb
        start_program env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "$mark" "$pixland"
        find_window "the program"
        if [ "$ending" = close ]; then
            close_politely "$close_window" "the program"
        else
            kill "$xvfb_pid"
            wait "$xvfb_pid" || true
            xvfb_pid=''
            wait_for ended "$pixland_pid" || fail "the program still runs $timeout_ms ms after the X server ended"
            wait "$pixland_pid" || true
            pixland_pid=''
        fi
        left=$(started)
        [ -z "$left" ] || fail "after the $ending these processes the program started still run: $left"
        leftovers=$(ls -A "$work/tmp")
        [ -z "$leftovers" ] || fail "after the $ending the program left in the temporary folder: $leftovers"
        [ -z "$xvfb_pid" ] || { kill "$xvfb_pid"; wait "$xvfb_pid" || true; xvfb_pid=''; }
        echo "ok: without a session bus, after the $ending nothing the program started runs on or is left"
    done
    ;;
thread-limit)
    as_user=() processes=0
    if [ "$(id -u)" -eq 0 ]; then
        user=pixland-limits
        # Another test run may create the user at the same moment: only its existence counts.
        id -u "$user" >/dev/null 2>&1 ||
            useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>/dev/null ||
            id -u "$user" >/dev/null 2>&1 || fail "cannot create the user $user to run the program as"
        as_user=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups)
        # The user must reach the program, which the build folder may not let it.
        chmod 711 "$work"
        mkdir -m 755 "$work/bin"
        cp "$pixland" "$work/bin/pixland"
        pixland=$work/bin/pixland
    fi
    # An ordinary user's other processes would count too, and come and go with the tests beside
    # this one: in a user namespace of its own the count starts from none.
    if [ ${#as_user[@]} -eq 0 ] && unshare --user true 2>/dev/null; then as_user=(unshare --user); fi
    start_xvfb
    [ ${#as_user[@]} -gt 0 ] || processes=$(ps -u "$(id -u)" --no-headers | wc -l)
    for threads in 0 1; do
        limit=$((processes + 1 + threads))
        start_program "${as_user[@]}" env -u XDG_RUNTIME_DIR -u TMPDIR \
            bash -c 'ulimit -u "$1" && exec "$2"' limit "$limit" "$pixland"
        wait_for ended "$pixland_pid" || fail "with room for $threads threads the program still runs after $timeout_ms ms"
        exit_code=0
        wait "$pixland_pid" || exit_code=$?
        pixland_pid=''
        [ "$exit_code" -eq 1 ] || fail "with room for $threads threads: exit code $exit_code, not 1"
        [ "$(wc -l <"$work/pixland.log")" -eq 1 ] || fail "with room for $threads threads: not one line"
        line=$(cat "$work/pixland.log")
        for word in "pixland: " "cannot start a thread" "Resource temporarily unavailable" "ulimit -u"; do
            [[ $line == *"$word"* ]] || fail "with room for $threads threads the line does not say '$word'"
        done
        echo "ok: with room for $threads threads: $line"
    done
    ;;
plugin-unloadable)
    start_xvfb
    # A library of the xcb plugin's (and not of the program's) that is no library.
    # Beside the Qt libraries the program loads.
    qt_core=$(ldd "$pixland" | awk '/libQt6Core/ { print $3 }')
    xcb_plugin=$(dirname "$qt_core")/qt6/plugins/platforms/libqxcb.so
    [ -f "$xcb_plugin" ] || fail "Qt's xcb plugin is missing: $xcb_plugin"
    needed=$(ldd "$xcb_plugin" | awk '/libxcb-keysyms/ { print $1 }')
    [ -n "$needed" ] || fail "the xcb plugin needs no libxcb-keysyms: $(ldd "$xcb_plugin")"
    ! ldd "$pixland" | grep -q "$needed" || fail "the program itself needs $needed"
    mkdir "$work/broken"
    : >"$work/broken/$needed"
    exit_code=0
    LD_LIBRARY_PATH=$work/broken timeout 30 "$pixland" >"$work/pixland.log" 2>&1 || exit_code=$?
    [ "$exit_code" -eq 1 ] || fail "exit code $exit_code, not 1"
    [ "$(wc -l <"$work/pixland.log")" -eq 1 ] || fail "not one line"
    line=$(cat "$work/pixland.log")
    for word in 'cannot load the window-system platform "xcb": ' "$work/broken/$needed" "file too short"; do
        [[ $line == *"$word"* ]] || fail "the line does not say '$word'"
    done
    echo "ok: a plugin the loader cannot load: $line"
    ;;
scale-factors)
    start_xvfb -screen 0 1024x768x24
    for factor in 0 -1 nan inf 1e9 2x; do
        exit_code=0
        QT_SCALE_FACTOR=$factor timeout 30 "$pixland" >"$work/pixland.log" 2>&1 || exit_code=$?
        [ "$exit_code" -eq 1 ] || fail "QT_SCALE_FACTOR=$factor: exit code $exit_code, not 1"
        [ "$(wc -l <"$work/pixland.log")" -eq 1 ] || fail "QT_SCALE_FACTOR=$factor: not one line"
        line=$(cat "$work/pixland.log")
        [[ $line == "pixland: QT_SCALE_FACTOR \"$factor\" "*"0.25 to 16"* ]] || fail "QT_SCALE_FACTOR=$factor: $line"
    done
    echo "ok: a scale factor of no use is one line: $line"
    # position: the window's place on the screen as X,Y.
    position() { xdotool getwindowgeometry "$window" | awk '/Position:/ { print $2 }'; }
    for case in "10 1024x768x24 0,0" "1 200x200x24 0,0" "1 1024x768x24 167,44"; do
        read -r factor screen expected <<<"$case"
        kill "$xvfb_pid"
        wait "$xvfb_pid" || true
        start_xvfb -screen 0 "$screen"
        start_program env QT_SCALE_FACTOR="$factor" "$pixland"
        find_window "the program"
        [ "$(position)" = "$expected" ] ||
            fail "at scale factor $factor on a $screen screen the window is at $(position), not $expected"
        close_politely "$close_window" "the program"
        echo "ok: at scale factor $factor on a $screen screen the window starts at $expected"
    done
    ;;
eight-bit-display)
    start_xvfb -screen 0 640x480x8
    exit_code=0
    timeout 30 "$pixland" >"$work/pixland.log" 2>&1 || exit_code=$?
    [ "$exit_code" -eq 1 ] || fail "exit code $exit_code, not 1"
    [ "$(wc -l <"$work/pixland.log")" -eq 1 ] || fail "not one line"
    line=$(cat "$work/pixland.log")
    for word in "pixland: " "8 bits a pixel" "16 at least" "QT_QPA_PLATFORM"; do
        [[ $line == *"$word"* ]] || fail "the line does not say '$word'"
    done
    echo "ok: on an 8-bit display: $line"
    ;;
empty-title)
    start_xvfb
    failures=0
    for name_and_title in ".hidden|" "pixland|pixland" "My.Tool.bin|My"; do
        name=${name_and_title%|*} title=${name_and_title#*|}
        mkdir -p "$work/bin"
        cp "$error_box" "$work/bin/$name"
        start_program "$work/bin/$name"
        wait_for box_window || fail "no error box of \"$name\" within $timeout_ms ms"
        net_wm_name=$(property "$window" _NET_WM_NAME) wm_name=$(property "$window" WM_NAME)
        if [ "$net_wm_name" = "$title" ] && [ "$wm_name" = "$title" ]; then
            echo "ok: the box of \"$name\" is captioned \"$title\""
        else
            failures=$((failures + 1))
            echo "FAIL: the box of \"$name\": _NET_WM_NAME \"$net_wm_name\", WM_NAME \"$wm_name\", not \"$title\"" >&2
        fi
        kill "$pixland_pid"
        wait "$pixland_pid" 2>/dev/null || true
        pixland_pid=''
        rm "$work/bin/$name"
    done
    [ "$failures" -eq 0 ] || exit 1
    ;;
*) fail "no such environment: $environment" ;;
esac
