#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program on a private X server, without a session's runtime folder, ended by signals
# that end a process: each ends it as the signal does (its exit status says so), and the runtime
# folder the program made is gone, as after SIGTERM.
#
# Usage: signal_test.sh PIXLAND
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 PIXLAND" >&2
    exit 2
}
pixland=$1

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
x_session_begin pixland-signals 10000 0.05 "The logs are kept in"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

# SIGQUIT's core dump is not the test's business.
ulimit -c 0
start_xvfb
mkdir "$work/tmp"
for signal in TERM INT QUIT USR1 ALRM PIPE USR2; do
    # A job of a shell without job control starts with SIGINT and SIGQUIT ignored, which the program
    # keeps ignored: it starts with every signal at its default action, as from a terminal.
    start_program env --default-signal -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "$pixland"
    find_window "the program"
    kill -s "$signal" "$pixland_pid"
    wait_for ended "$pixland_pid" || fail "the program still runs $timeout_ms ms after SIG$signal"
    exit_code=0
    wait "$pixland_pid" || exit_code=$?
    pixland_pid=''
    [ "$exit_code" -eq $((128 + $(kill -l "$signal"))) ] || fail "after SIG$signal the exit status is $exit_code"
    leftovers=$(ls -A "$work/tmp")
    [ -z "$leftovers" ] || fail "after SIG$signal the program left in the temporary folder: $leftovers"
    echo "ok: SIG$signal ends the program and leaves nothing"
done
