#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree differs from what .clang-format makes of it.
# `bash scripts/check-format.sh --fix` applies the style instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
drifted=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || drifted+=("$f")
done
if [ ${#drifted[@]} -gt 0 ]; then
    echo "Not in the house style (bash scripts/check-format.sh --fix applies it):" >&2
    printf '  %s\n' "${drifted[@]}" >&2
    exit 1
fi
echo "ok: ${#files[@]} files in the house style"
