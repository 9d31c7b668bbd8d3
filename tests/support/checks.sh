# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# What the checking scripts share, sourced after set -euo pipefail: a count of failed checks, so
# that every check runs and reports before the script fails, and the search for a run of lines.

failures=0

# fail MESSAGE...: reports a failed check and goes on to the next.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# end_checks: ends the script with 1 when any check failed, else goes on.
end_checks() {
    [ "$failures" -eq 0 ] || exit 1
}

# holds_lines FILE LINE...: whether FILE holds the LINEs one after the other, each a whole line.
holds_lines() {
    local file=$1
    shift
    local -a wanted=("$@") lines
    mapfile -t lines <"$file"
    local start i
    for ((start = 0; start + ${#wanted[@]} <= ${#lines[@]}; ++start)); do
        for ((i = 0; i < ${#wanted[@]}; ++i)); do
            [ "${lines[start + i]}" = "${wanted[i]}" ] || continue 2
        done
        return 0
    done
    return 1
}
