#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming the files, when a C++ file of the tree differs from what .clang-format makes of it.
# `bash scripts/check-format.sh --fix` applies the style instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
# One clang-format for all files; its complaints name each file that has drifted.
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
    echo "Not in the house style (bash scripts/check-format.sh --fix applies it):" >&2
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
    exit 1
fi
echo "ok: ${#files[@]} files in the house style"
