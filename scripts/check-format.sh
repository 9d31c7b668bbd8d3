#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming the files, when a C++ file of the tree differs from what .clang-format makes of it
# with clang-format 19, the version the house style holds to: others place some lines differently.
# `bash scripts/check-format.sh --fix` applies the style instead. $CLANG_FORMAT: the program, if
# not clang-format-19 on the PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-19}
version=$("$format" --version 2>/dev/null) || {
    echo "check-format.sh: $format is missing (Debian's clang-format-19; bash scripts/setup.sh installs it)" >&2
    exit 2
}
[[ $version =~ version\ 19\. ]] || {
    echo "check-format.sh: the house style holds to clang-format 19, and $format is: $version" >&2
    exit 2
}
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ "${1:-}" = --fix ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
# One clang-format for all files; its complaints name each file that has drifted.
if ! report=$("$format" --dry-run -Werror "${files[@]}" 2>&1); then
    echo "Not in the house style of clang-format 19 (bash scripts/check-format.sh --fix applies it):" >&2
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
    exit 1
fi
echo "ok: ${#files[@]} files in the house style of clang-format 19"
