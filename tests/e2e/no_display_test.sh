#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program started where no window can open: DISPLAY naming no X server, no DISPLAY at
# all, the Wayland platform without a compositor, the framebuffer platform without a framebuffer,
# a platform that does not exist. Each time it
# must write one line on standard error that names what could not be reached and how to choose
# another, and end with exit code 1, not by a signal (an abort and its core dump).
#
# Usage: no_display_test.sh PIXLAND
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 PIXLAND" >&2
    exit 2
}
pixland=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-no-display.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A runtime folder without a Wayland socket.
mkdir -m 700 "$work/runtime"

# An X display number that no server uses here.
display=4242
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

# shellcheck source=tests/support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# expect NAME WORDS -- VARIABLE=VALUE...: starts the program in an environment of only these
# variables (and PATH, HOME, XDG_RUNTIME_DIR); WORDS, separated by "|", must all be in its line.
expect() {
    local name=$1 words=$2 exit_code=0
    shift 3
    timeout 30 env -i PATH="$PATH" HOME="$HOME" QT_LOGGING_RULES="qt.qpa.*=true" XDG_RUNTIME_DIR="$work/runtime" "$@" "$pixland" \
        >"$work/out" 2>"$work/err" || exit_code=$?
    local problems=()
    [ "$exit_code" -eq 1 ] || problems+=("exit code $exit_code, not 1")
    [ ! -s "$work/out" ] || problems+=("it wrote on standard output")
    [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("$(wc -l <"$work/err") lines on standard error, not one")
    local line
    line=$(head -n 1 "$work/err")
    [[ $line == "pixland: "* ]] || problems+=("the line does not begin with the program's title")
    local word
    IFS='|' read -ra word_list <<<"$words"
    for word in "${word_list[@]}"; do
        [[ $line == *"$word"* ]] || problems+=("the line does not say '$word'")
    done
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $name: $line"
    else
        fail "$name: $(IFS=';' && echo "${problems[*]}")"
        echo "--- standard error:" >&2
        cat "$work/err" >&2
    fi
}

# Every line says how to choose another display or platform.
choose='DISPLAY or WAYLAND_DISPLAY|QT_QPA_PLATFORM'
expect "DISPLAY names no X server" "the X display \":$display\" (DISPLAY)|$choose" -- DISPLAY=":$display"
expect "no DISPLAY at all" "DISPLAY is not set|$choose" --
expect "Wayland without a compositor" "the Wayland display \"wayland-0\"|$choose" -- QT_QPA_PLATFORM=wayland
# A framebuffer device that is not there: the platform starts without a screen.
expect "linuxfb without a framebuffer" "the window-system platform \"linuxfb\" has no screen|$choose" -- \
    QT_QPA_PLATFORM="linuxfb:fb=$work/no-framebuffer"
expect "a platform that does not exist" "no window-system platform \"nosuch\" (QT_QPA_PLATFORM)|$choose" -- \
    QT_QPA_PLATFORM=nosuch

end_checks
