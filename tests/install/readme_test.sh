#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README shows what the program does: its picture docs/pixland.png is, pixel for pixel, what
# the command written next to it makes now, and the trace it works through is, line for line,
# what pixland-snapshot --trace click prints now.
#
# Usage: readme_test.sh PIXLAND_SNAPSHOT SOURCE_DIR
set -euo pipefail

[ $# -eq 2 ] || {
    echo "usage: $0 PIXLAND_SNAPSHOT SOURCE_DIR" >&2
    exit 2
}
snapshot=$1 source=$2
readme=$source/README.md picture=$source/docs/pixland.png

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-readme.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
# shellcheck source=tests/support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

command -v compare >/dev/null || {
    echo "FAIL: compare is missing (bash scripts/setup.sh installs imagemagick)" >&2
    exit 1
}

command='pixland-snapshot --view docs/pixland.png click'
grep -Fq "$command" "$readme" || fail "the README does not show the command \"$command\""
grep -Fq '](docs/pixland.png)' "$readme" || fail "the README does not show docs/pixland.png"
"$snapshot" --view "$work/pixland.png" click 2>"$work/snapshot.log" ||
    fail "pixland-snapshot --view FILE click failed: $(cat "$work/snapshot.log")"
difference=$(compare -metric AE "$picture" "$work/pixland.png" null: 2>&1 || true)
if [ "$difference" != 0 ]; then
    # The evidence stays next to the build: what the command makes now and where it differs.
    images=${PIXLAND_TEST_IMAGES_DIR:-$PWD/test-images}
    mkdir -p "$images"
    cp "$work/pixland.png" "$images/readme-pixland.actual.png"
    compare "$picture" "$work/pixland.png" "$images/readme-pixland.diff.png" 2>/dev/null || true
    fail "docs/pixland.png is out of date ($difference pixels differ; see $images/readme-pixland.{actual,diff}.png):" \
        "run build/tools/$command"
fi

# The trace as consecutive lines of the README.
mapfile -t trace < <("$snapshot" --trace click 2>/dev/null)
{ [ "${#trace[@]}" -eq 10 ] && holds_lines "$readme" "${trace[@]}"; } ||
    fail "the README does not hold the whole trace of pixland-snapshot --trace click:$(printf '\n%s' "${trace[@]}")"

end_checks
echo "ok: the README's picture and trace are what pixland-snapshot makes"
