#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The architecture page names files the reader can open: every path it gives in backticks exists.
# Usage: architecture_test.sh SOURCE_DIR
set -euo pipefail
source=$1 page=$1/docs/architecture.md
missing=0 checked=0
while read -r path; do
    checked=$((checked + 1))
    if [ ! -e "$source/$path" ]; then
        echo "FAIL: docs/architecture.md names $path, which does not exist" >&2
        missing=$((missing + 1))
    fi
done < <(grep -o '`[a-z0-9_/.-]*/[a-z0-9_.-]*`' "$page" | tr -d '`' | sed 's#/$##' | sort -u)
# Bare file names of the start-up and click paths are given beside their folder's path.
[ "$checked" -gt 20 ] || { echo "FAIL: only $checked paths found in $page" >&2; exit 1; }
[ "$missing" -eq 0 ] || exit 1
echo "ok: the $checked paths of docs/architecture.md exist"
