#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's section on pixland-explain shows what the tool does now: the explanation of
# 269 x 274 is, line for line, what the tool prints; the map docs/explain-map.png is, pixel for
# pixel, what the command written next to it makes; and the legend's counts and shares, and the
# shares the paragraph adds up, are the ones the tool prints.
#
# Usage: readme_explain_test.sh PIXLAND_EXPLAIN SOURCE_DIR
set -euo pipefail

[ $# -eq 2 ] || {
    echo "usage: $0 PIXLAND_EXPLAIN SOURCE_DIR" >&2
    exit 2
}
explain=$1 source=$2
readme=$source/README.md picture=$source/docs/explain-map.png

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-readme-explain.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

command -v compare >/dev/null || {
    echo "FAIL: compare is missing (bash scripts/setup.sh installs imagemagick)" >&2
    exit 1
}

# The explanation, after its command line, as consecutive lines of the README.
mapfile -t explanation < <("$explain" 269x274)
explanation=('$ build/tools/pixland-explain 269x274' "${explanation[@]}")
{ [ "${#explanation[@]}" -eq 19 ] && holds_lines "$readme" "${explanation[@]}"; } ||
    fail "the README does not hold the whole output of pixland-explain 269x274:$(printf '\n%s' "${explanation[@]}")"

command='pixland-explain --map docs/explain-map.png 1024x1024'
grep -Fq "$command" "$readme" || fail "the README does not show the command \"$command\""
grep -Fq '](docs/explain-map.png)' "$readme" || fail "the README does not show docs/explain-map.png"
counts=$("$explain" --map "$work/map.png" 1024x1024 2>"$work/explain.log") ||
    fail "pixland-explain --map FILE 1024x1024 failed: $(cat "$work/explain.log")"
difference=$(compare -metric AE "$picture" "$work/map.png" null: 2>&1 || true)
[ "$difference" = 0 ] ||
    fail "docs/explain-map.png is out of date ($difference pixels differ): run build/tools/$command"

# Each colour's row of the legend: | colour `RRGGBB` | ... | count | share |
declare -A count
while read -r colour hex _; do
    line=$(grep -E "^  $colour +$hex " <<<"$counts") || {
        fail "pixland-explain prints no $colour line: $counts"
        continue
    }
    read -r -a fields <<<"$line"
    count[$colour]=${fields[-2]}
    grep -Eq "^\| $colour \`$hex\` \|.*\| ${fields[-2]} \| ${fields[-1]} \|$" "$readme" ||
        fail "the README's legend has no row \"| $colour \`$hex\` | ... | ${fields[-2]} | ${fields[-1]} |\""
done <<<"white FFFFFF
red FF0000
blue 0000FF
purple 800080"

# The paragraph's shares: off a port in doubles (red and purple), off exact arithmetic (blue and
# purple).
total=$((1024 * 1024))
for pair in "red purple" "blue purple"; do
    read -r first second <<<"$pair"
    share=$(awk -v n=$((count[$first] + count[$second])) -v t=$total 'BEGIN { printf "%.2f%%", 100 * n / t }')
    grep -Fq "$share ($first and $second" "$readme" || fail "the README does not give the share $share ($first and $second)"
done

end_checks
echo "ok: the README's explanation, map and counts are what pixland-explain makes"
