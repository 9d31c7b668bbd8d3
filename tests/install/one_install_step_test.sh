#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/setup.sh is the one place that installs packages, once, before anything is built: no other
# script, CMake file or CI step calls apt or adds an architecture, where it could change the machine
# under tests that are running.
# Usage: one_install_step_test.sh SOURCE_DIR
set -euo pipefail
source=$1
installs='\bapt(-get)?\b[^#]*\b(install|update|upgrade|remove|purge)\b|\bdpkg\b[^#]*(-i\b|--install|--add-architecture|--remove|--purge)'
# The check must see what it looks for: setup.sh's own installing lines.
grep -qE "$installs" "$source/scripts/setup.sh" || { echo "FAIL: the pattern misses scripts/setup.sh's apt-get" >&2; exit 1; }
offenders=$(cd "$source" && find . \( -path './build*' -o -path ./out -o -path ./.git \) -prune -o -type f \
    \( -name '*.sh' -o -name '*.py' -o -name '*.mk' -o -name 'CMakeLists.txt' -o -name '*.cmake' -o -path ./.ci/run \) \
    ! -path ./scripts/setup.sh -print0 | xargs -0 grep -nHE "$installs" | grep -vE ':[0-9]+:\s*#' || true)
# scripts/ports.sh downloads other architectures' packages with apt run on a state of its own
# (sysroot_apt): it must keep to that state, or the sysroot's download would install here.
grep -qE '^\s*apt-get -q -o "Dir::State::status=\$state/status"' "$source/scripts/ports.sh" ||
    offenders+="scripts/ports.sh: sysroot_apt does not keep apt to a package database of its own"
if [ -n "$offenders" ]; then
    echo "FAIL: only scripts/setup.sh may install packages; these lines do too:" >&2
    echo "$offenders" >&2
    exit 1
fi
echo "ok: only scripts/setup.sh installs packages"
