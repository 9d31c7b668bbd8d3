#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A tool's --help and its manual page tell the same: the page renders without a warning, its
# synopsis is the usage line, and every entry that --help lists (its lines indented by two
# spaces: steps, arguments, options, trace lines, colours, exit codes) is an entry of the page,
# its term at the start of a line. --help must list at least MIN_ENTRIES of them.
#
# Usage: man_page_test.sh TOOL MANUAL_PAGE MIN_ENTRIES
set -euo pipefail

[ $# -eq 3 ] || {
    echo "usage: $0 TOOL MANUAL_PAGE MIN_ENTRIES" >&2
    exit 2
}
tool=$1 page=$2 min_entries=$3
name=$(basename "$tool")
# shellcheck source=tests/support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

command -v groff >/dev/null || {
    echo "FAIL: groff is missing (bash scripts/setup.sh installs it)" >&2
    exit 1
}

help=$("$tool" --help) || fail "$name --help exited with $?"
# Plain text without overstriking, on lines long enough that no entry is broken.
warnings=$(groff -man -Tascii -P-cbou -ww -rLL=250n "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "groff warns about $page: $warnings"
rendered=$(groff -man -Tascii -P-cbou -rLL=250n "$page" 2>/dev/null)

squeeze() { tr -s ' ' <<<"$1" | sed 's/^ //; s/ $//'; }

usage=$(head -n 1 <<<"$help")
[[ $usage == "usage: $name "* ]] || fail "--help does not start with the usage: $usage"
synopsis=$(awk '/^SYNOPSIS/ { on = 1; next } on && /^[A-Z]/ { exit } on' <<<"$rendered" | tr '\n' ' ')
[ "$(squeeze "$synopsis")" = "$(squeeze "${usage#usage: }")" ] ||
    fail "the synopsis \"$(squeeze "$synopsis")\" is not the usage \"${usage#usage: }\""

entries=0
while IFS= read -r line; do
    # An entry of --help: two spaces, the term, then two or more spaces and what it means.
    [[ $line == "  "[^\ ]* ]] || continue
    term=${line:2}
    term=${term%%  *}
    entries=$((entries + 1))
    # The page's tagged paragraph puts the term at the start of a line, alone or followed by
    # two spaces or more before its text.
    if ! awk -v term="$term" '
        { sub(/^ +/, "") }
        $0 == term || index($0, term "  ") == 1 { found = 1 }
        END { exit !found }' <<<"$rendered"; then
        fail "the manual page has no entry \"$term\""
    fi
done <<<"$help"
[ "$entries" -ge "$min_entries" ] || fail "--help lists only $entries entries, not $min_entries"

end_checks
echo "ok: the manual page has the synopsis and all $entries entries of --help"
