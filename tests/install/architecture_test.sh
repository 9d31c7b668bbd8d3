#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The architecture page and the README's layout name files the reader can open: every path the
# page gives in backticks exists, and every folder a layout entry "- `FOLDER/`: ..." names exists in
# FOLDER (or at the top of the tree). Folders the build and the scripts make (build/, build-*/,
# out/) are not looked for: a clean clone has none of them.
# Usage: architecture_test.sh SOURCE_DIR [--clean-clone]
#   --clean-clone: checks a view of SOURCE_DIR without those folders, as a new clone is.
set -euo pipefail
source=$(cd "$1" && pwd)
if [ "${2:-}" = --clean-clone ]; then
    view=$(mktemp -d "${TMPDIR:-/tmp}/pixland-clean-clone.XXXXXX")
    trap 'rm -rf "$view"' EXIT
    for entry in "$source"/* "$source"/.[!.]*; do
        case ${entry##*/} in build | build-* | out) continue ;; esac
        ln -s "$entry" "$view/"
    done
    source=$view
fi
page=$source/docs/architecture.md

made_by_the_build() { [[ $1 == build || $1 == build/* || $1 == build-* || $1 == out || $1 == out/* ]]; }

missing=0 checked=0
while read -r path; do
    made_by_the_build "$path" && continue
    checked=$((checked + 1))
    if [ ! -e "$source/$path" ]; then
        echo "FAIL: docs/architecture.md names $path, which does not exist" >&2
        missing=$((missing + 1))
    fi
done < <(grep -o '`[a-z0-9_/.-]*/[a-z0-9_.-]*`' "$page" | tr -d '`' | sed 's#/$##' | sort -u)
# Bare file names of the start-up and click paths are given beside their folder's path.
[ "$checked" -gt 20 ] || { echo "FAIL: only $checked paths found in $page" >&2; exit 1; }

# The README's layout: one entry a folder, each naming the folders in it.
layout=0
while IFS=$'\t' read -r folder named; do
    layout=$((layout + 1))
    if [ ! -d "$source/$folder/$named" ] && [ ! -d "$source/$named" ]; then
        echo "FAIL: the README's layout names $named in $folder/, which does not exist" >&2
        missing=$((missing + 1))
    fi
done < <(sed -n '/^## Layout/,/^## /p' "$source/README.md" |
    awk '/^- `/ { if (entry) print entry; entry = $0; next } /^  / { entry = entry " " $0; next } END { if (entry) print entry }' |
    while read -r entry; do
        folder=$(grep -o '^- `[a-z0-9_/.-]*/`' <<<"$entry" | sed 's/^- `//; s#/`$##') || continue
        { grep -o '`[a-z0-9_.-]*\(/[a-z0-9_.-]*\)*/`' <<<"${entry#*: }" || true; } | tr -d '`' | sed 's#/$##' |
            while read -r named; do printf '%s\t%s\n' "$folder" "$named"; done
    done)
[ "$layout" -gt 10 ] || { echo "FAIL: only $layout folders found in the README's layout" >&2; exit 1; }
[ "$missing" -eq 0 ] || exit 1
echo "ok: the $checked paths of docs/architecture.md and the $layout folders of the README's layout exist"
