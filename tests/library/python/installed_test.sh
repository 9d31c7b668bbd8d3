#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The module as `cmake --install` leaves it: the components library and python installed into a
# private prefix, the package pixland where that prefix's Python looks (lib/python3.X/dist-packages),
# with its extension, its type stubs and py.typed, and the module's
# tests run by Debian's pytest against that copy, not the build tree's.
#
# Usage: installed_test.sh CMAKE BUILD_DIR PYTHON TESTS_DIR PIXLAND_EXPLAIN
set -euo pipefail
[ $# -eq 5 ] || {
    echo "usage: $0 CMAKE BUILD_DIR PYTHON TESTS_DIR PIXLAND_EXPLAIN" >&2
    exit 2
}
cmake=$1 build=$2 python=$3 tests=$4 explain=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-python.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
for component in library python; do
    "$cmake" --install "$build" --prefix "$prefix" --component $component >"$work/install.log" 2>&1 ||
        fail "cmake --install --component $component failed: $(cat "$work/install.log")"
done
version=$("$python" -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
site=$prefix/lib/python$version/dist-packages
package=$site/pixland
module=$(find "$package" -maxdepth 1 -name '_pixland.*.so')
[ -f "$module" ] || fail "no module in $package: $(find "$prefix" -type f)"
for file in __init__.py __init__.pyi py.typed; do
    [ -f "$package/$file" ] || fail "no $file in $package"
done
if readelf -d "$module" | grep -Eq 'R(UN)?PATH'; then fail "the installed module keeps a search path"; fi
library=$(dirname "$(find "$prefix" -name libpixland.so.1)")

found=$(cd "$work" && PYTHONPATH=$site LD_LIBRARY_PATH=$library "$python" -c 'import pixland; print(pixland._pixland.__file__)')
[ "$found" = "$module" ] || fail "Python imports $found, not the installed $module"
echo "ok: the package installs as $package, its extension $module"

(cd "$work" && PYTHONPATH=$site LD_LIBRARY_PATH=$library PIXLAND_EXPLAIN=$explain \
    "$python" -m pytest -q -p no:cacheprovider "$tests") || fail "the module's tests fail on the installed module"
