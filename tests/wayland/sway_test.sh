#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program on Wayland, in a real compositor: sway with its headless backend and the
# pixman renderer, configured to float the program's window without borders. Everything is
# checked through the compositor: the window in sway's tree (swaymsg -t get_tree), its pixels in
# grim's screenshots, each compared pixel for pixel with what pixland-snapshot --view shows after
# the same steps. Clicks come from wl_pointer, a virtual pointer; resizes, the output's scale and
# the close come from swaymsg, as a person's window manager commands would.
#
# sway refuses to run as root: run as root, the test runs sway and every client as the
# unprivileged user pixland-wayland, which it creates the first time.
#
# Usage: sway_test.sh PIXLAND PIXLAND_SNAPSHOT WL_POINTER
# On failure the screenshots, the expected images and the logs stay in the folder it prints.
set -euo pipefail

[ $# -eq 3 ] || {
    echo "usage: $0 PIXLAND PIXLAND_SNAPSHOT WL_POINTER" >&2
    exit 2
}
pixland=$1 snapshot=$2 pointer=$3

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
# The compositor and the program may take 10 s to show what a step asked for; polled every 50 ms.
x_session_begin pixland-sway 10000 0.05 "The screenshots, expected images and logs are kept in"
sway_pid='' pointer_pid=''

# Ends the pointer and the compositor, then does what every session's cleanup does.
sway_session_cleanup() {
    local status=$?
    [ -z "$pointer_pid" ] || kill "$pointer_pid" 2>/dev/null || true
    [ -z "$sway_pid" ] || kill "$sway_pid" 2>/dev/null || true
    # x_session_cleanup takes the status from $?.
    set +e
    (exit "$status")
    x_session_cleanup
}
trap sway_session_cleanup EXIT

for tool in sway swaymsg grim jq setpriv compare convert identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

# --- Who runs the session, and where.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    user=pixland-wayland
    # Another test run may create the user at the same moment: only its existence counts.
    id -u "$user" >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>/dev/null ||
        id -u "$user" >/dev/null 2>&1 || fail "cannot create the user $user to run sway as"
    as_user=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups)
fi
# The programs are copied into the work folder, which the user owns: the build folder may lie
# where the user cannot reach.
runtime=$work/runtime
mkdir -p "$work/bin" "$work/home"
mkdir -m 700 "$runtime"
cp "$pixland" "$work/bin/pixland"
cp "$pointer" "$work/bin/wl_pointer"
[ ${#as_user[@]} -eq 0 ] || chown -R "$user:" "$work"

cat >"$work/sway.conf" <<'EOF'
# No Xwayland, no bar, no borders or title bars: the window's surface is all the screenshots show.
xwayland disable
default_border none
default_floating_border none
for_window [app_id="pixland"] floating enable
# The pointer is drawn into the output's picture until it rests for 100 ms.
seat * hide_cursor 100
EOF

# The session's user, with nothing of this process's environment but what the session needs.
# setpriv and env replace themselves with what follows: a command started in the background keeps
# its process id, which sway's tree reports.
session=("${as_user[@]}" env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime")
# in_session COMMAND...: runs COMMAND as a client of the compositor.
in_session() { "${session[@]}" WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$swaysock" "$@"; }

# --- The compositor.
wayland_display='' swaysock=''
"${session[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway --config "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!

# Whether sway takes clients and commands; sets wayland_display and swaysock.
compositor_ready() {
    running "$sway_pid" || fail "sway ended: $(tail -n 20 "$work/sway.log")"
    local socket
    for socket in "$runtime"/wayland-*; do
        [[ $socket == *.lock ]] || [ ! -S "$socket" ] || wayland_display=$(basename "$socket")
    done
    for socket in "$runtime"/sway-ipc.*.sock; do
        [ ! -S "$socket" ] || swaysock=$socket
    done
    [ -n "$wayland_display" ] && [ -n "$swaysock" ] && in_session swaymsg -t get_outputs >/dev/null 2>&1
}
wait_for compositor_ready || fail "sway took no clients within $timeout_ms ms: $(tail -n 20 "$work/sway.log")"
output=$(in_session swaymsg -t get_outputs | jq -r '.[0].name')
echo "ok: sway runs headless with the output $output"

# The pointer first: the program's seat then has a pointer from its start.
client=("${session[@]}" WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$swaysock")
coproc POINTER { exec "${client[@]}" "$work/bin/wl_pointer" 2>"$work/pointer.log"; }
pointer_pid=$POINTER_PID
read -r -t 10 reply <&"${POINTER[0]}" || reply=''
[ "$reply" = ready ] || fail "wl_pointer could not plug in a pointer: $(cat "$work/pointer.log")"

# --- The program, on Qt's Wayland platform.
start_program "${client[@]}" QT_QPA_PLATFORM=wayland "$work/bin/pixland"

# The program's window in sway's tree, as JSON: nothing while there is none.
window_node() {
    in_session swaymsg -t get_tree | jq -c --argjson pid "$pixland_pid" '.. | objects | select(.pid? == $pid)'
}
# Sets the window's title, app id, kind of container and its rectangle in the layout.
window_found() {
    running "$pixland_pid" || fail "the program ended before its window appeared"
    local node
    node=$(window_node)
    [ -n "$node" ] || return 1
    [ "$(wc -l <<<"$node")" -eq 1 ] || fail "the program has more than one window: $node"
    title=$(jq -r .name <<<"$node") app_id=$(jq -r .app_id <<<"$node") kind=$(jq -r .type <<<"$node")
    read -r x y width height < <(jq -r '.rect | "\(.x) \(.y) \(.width) \(.height)"' <<<"$node")
}
# has_size WIDTHxHEIGHT: whether sway shows the window at that size, inside the output.
has_size() {
    window_found && [ "${width}x$height" = "$1" ] || return 1
    local output_rect
    output_rect=$(in_session swaymsg -t get_outputs | jq -r --arg name "$output" '.[] | select(.name == $name) | .rect')
    layout_width=$(jq .width <<<"$output_rect") layout_height=$(jq .height <<<"$output_rect")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$layout_width" ] && [ $((y + height)) -le "$layout_height" ]
}

scale=1
# shot FILE: the window's surface as the compositor shows it, one image pixel per device pixel.
shot() { in_session grim -s "$scale" -g "$x,$y ${width}x$height" "$1"; }

step=0
# expect_same_as_snapshot WHAT STEP...: waits until the window shows what pixland-snapshot shows
# after the given steps, each of its pixels a scale x scale block.
expect_same_as_snapshot() {
    local what=$1
    shift
    step=$((step + 1))
    local expected="$work/$step-expected.png" actual="$work/$step-window.png"
    "$snapshot" --view "$expected" "$@" >/dev/null 2>&1 || fail "pixland-snapshot --view $* failed"
    [ "$scale" -eq 1 ] || convert "$expected" -sample "$((scale * 100))%" "$expected"
    if ! wait_for shows "$expected" "$actual"; then
        local difference
        [ "$(image_size "$expected")" = "$(image_size "$actual")" ] &&
            difference="$(differing_pixels "$expected" "$actual") pixels differ" ||
            difference="the window shows $(image_size "$actual") device pixels, $(image_size "$expected") expected"
        fail "$what: after $timeout_ms ms $difference; expected pixland-snapshot --view FILE $* at scale $scale"
    fi
    echo "ok: $what"
}

# click BUTTON X Y: a press and release at X, Y of the window's surface, in logical pixels.
click() {
    echo "click $((x + $2)) $((y + $3)) $layout_width $layout_height $1" >&"${POINTER[1]}"
    read -r -t 10 reply <&"${POINTER[0]}" || reply=''
    [ "$reply" = ok ] || fail "wl_pointer could not click: $(cat "$work/pointer.log")"
}

# sway_command COMMAND...: a command to sway, which must succeed.
sway_command() {
    local result
    result=$(in_session swaymsg "$*") || fail "swaymsg $* failed: $result"
}

# resize W H: the compositor gives the window W x H pixels.
resize() {
    sway_command "[pid=$pixland_pid] resize set width $1 px height $2 px"
    wait_for has_size "$1x$2" || fail "the window stayed ${width}x$height instead of $1x$2"
}

wait_for window_found || fail "no window of the program in sway's tree within $timeout_ms ms"
[ "$title" = "Triangle " ] || fail "the window is called \"$title\", not \"Triangle \""
[ "$app_id" = pixland ] || fail "the window's app id is \"$app_id\", not \"pixland\""
[ "$kind" = floating_con ] || fail "the window is a $kind, not floating"
wait_for has_size 278x302 || fail "the window has ${width}x$height pixels, not the 278x302 it asks for"
echo "ok: a floating window \"Triangle \", app id pixland, 278x302"

steps=(size=278x302)
expect_same_as_snapshot "the greeting" "${steps[@]}"

click 1 60 60
steps+=(click)
expect_same_as_snapshot "a left click draws the figure" "${steps[@]}"

resize 320 240
steps+=(size=320x240)
expect_same_as_snapshot "the compositor's resize stretches the figure" "${steps[@]}"

# A right click that drew would leave a figure of 320 x 240 under the next resize's stretch.
click 3 200 150
resize 400 300
steps+=(size=400x300)
expect_same_as_snapshot "a right click draws nothing" "${steps[@]}"

# Far from the first click, so that the two make no double click.
click 1 300 200
steps+=(click)
expect_same_as_snapshot "a left click after the resize draws the figure at 400x300" "${steps[@]}"

# Two device pixels per logical pixel: the output's layout halves, so the window is moved back
# into it.
sway_command "output $output scale 2"
sway_command "[pid=$pixland_pid] move position 0 0"
wait_for has_size 400x300 || fail "the window did not come back into the output at scale 2"
scale=2
expect_same_as_snapshot "at an output scale of 2 every pixel is a crisp 2x2 block" "${steps[@]}"

resize 300 200
click 1 250 40
steps+=(size=300x200 click)
expect_same_as_snapshot "a click at an output scale of 2 draws the figure at 300x200 logical pixels" "${steps[@]}"

sway_command "[pid=$pixland_pid] kill"
wait_for ended "$pixland_pid" || fail "the program still runs $timeout_ms ms after sway closed its window"
exit_code=0
wait "$pixland_pid" || exit_code=$?
pixland_pid=''
[ "$exit_code" -eq 0 ] || fail "the program exited with code $exit_code when sway closed its window"
echo "ok: sway's close ends the program with exit code 0"
