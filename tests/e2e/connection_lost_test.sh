#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program on a private X server loses its connection while its event loop runs: the
# server ends, or the window is killed as xkill does (the server then closes the program's
# connection). The program must end by itself with a non-zero exit code, not by a signal (a crash
# and its core dump). Or another client destroys the window and keeps the connection (xdotool
# windowclose): the program must end as after a close, with exit code 0 and not a word.
#
# Usage: connection_lost_test.sh PIXLAND HOW
#   HOW: server-ends | window-killed | window-destroyed
set -euo pipefail

[ $# -eq 2 ] || {
    echo "usage: $0 PIXLAND server-ends|window-killed|window-destroyed" >&2
    exit 2
}
pixland=$1 how=$2

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
x_session_begin pixland-connection-lost 10000 0.05 "The logs are kept in"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

start_xvfb
start_program "$pixland"
find_window "the program"

case $how in
server-ends)
    kill "$xvfb_pid"
    wait "$xvfb_pid" || true
    xvfb_pid=''
    ;;
window-killed) xdotool windowkill "$window" ;;
window-destroyed) xdotool windowclose "$window" ;;
*) fail "no such way to lose the connection: $how" ;;
esac

wait_for ended "$pixland_pid" || fail "the program still runs $timeout_ms ms after it lost its window ($how)"
exit_code=0
wait "$pixland_pid" || exit_code=$?
pixland_pid=''
if [ "$how" = window-destroyed ]; then
    [ "$exit_code" -eq 0 ] || fail "the program exited with code $exit_code after its window was destroyed"
    [ ! -s "$work/pixland.log" ] || fail "the program wrote on standard output or error"
    echo "ok: $how: the program ended as after a close"
    exit 0
fi
[ "$exit_code" -ne 0 ] || fail "the program exited with code 0 after it lost its X connection"
[ "$exit_code" -lt 128 ] || fail "the program ended by signal $((exit_code - 128)) after it lost its X connection"
echo "ok: $how: the program ended with exit code $exit_code"
