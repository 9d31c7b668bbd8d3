#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# libpixland(3) documents the whole C interface: it renders without a warning, its NAME line and
# its synopsis list every function the library exports, and it names every type and constant that
# pixland.h declares.
#
# Usage: manual_page_test.sh MANUAL_PAGE HEADER SYMBOLS_FILE
set -euo pipefail
[ $# -eq 3 ] || {
    echo "usage: $0 MANUAL_PAGE HEADER SYMBOLS_FILE" >&2
    exit 2
}
page=$1 header=$2 symbols=$3
# shellcheck source=tests/support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

command -v groff >/dev/null || {
    echo "FAIL: groff is missing (bash scripts/setup.sh installs it)" >&2
    exit 1
}
warnings=$(groff -man -Tascii -ww -z "$page" 2>&1) || fail "groff could not render $page"
[ -z "$warnings" ] || fail "$page does not render cleanly: $warnings"
text=$(groff -man -Tascii -P-cbou -rLL=250n "$page" 2>/dev/null)
name_section=$(sed -n '/^NAME/,/^LIBRARY/p' <<<"$text" | tr -s ' \n' ' ')
synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$text")

functions=$(sed -n 's/^ \(pixland_[a-z0-9_]*\)@.*/\1/p' "$symbols")
[ -n "$functions" ] || fail "$symbols lists no function"
for function in $functions; do
    grep -Eq "(^| )$function,? " <<<"$name_section" || fail "the NAME section lacks $function"
    grep -Eq "[ *]$function\(" <<<"$synopsis" || fail "the synopsis lacks $function"
done

# Types and constants of the header, the include guard and the export attribute aside.
declared=$(grep -Eo '^(#define PIXLAND_[A-Z0-9_]+|typedef struct pixland_[a-z_]+)' "$header" |
    awk '{ print $NF }' | grep -Ev '^PIXLAND_(PIXLAND_H|API)$')
[ "$(wc -l <<<"$declared")" -ge 8 ] || fail "pixland.h declares too few types and constants: $declared"
for name in $declared; do
    grep -Fq "$name" <<<"$text" || fail "the page never names $name"
done
end_checks
echo "ok: libpixland(3) documents $(wc -w <<<"$functions") functions and $(wc -l <<<"$declared") types and constants"
