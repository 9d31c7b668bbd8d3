#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A porter's view of the library: `cmake --install --component dev` into a private prefix gives the
# headers under include/triangle/, the static library, the CMake package and the pkg-config file;
# the example examples/port, copied out of the tree, builds against that prefix twice, with
# find_package(Triangle) and with pkg-config; both programs print the same lines, and their pixels
# and errors are those of triangle-explain --format csv for the same window, size and points.
#
# Usage: port_example_test.sh CMAKE BUILD_DIR SOURCE_DIR TRIANGLE_EXPLAIN CXX
set -euo pipefail

[ $# -eq 5 ] || {
    echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR TRIANGLE_EXPLAIN CXX" >&2
    exit 2
}
cmake=$1 build=$2 source=$3 explain=$4 cxx=$5

work=$(mktemp -d "${TMPDIR:-/tmp}/triangle-port.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" --component dev >"$work/install.log" 2>&1 ||
    fail "cmake --install --component dev failed: $(cat "$work/install.log")"
library=$(find "$prefix" -name libtriangle.a)
pc=$(find "$prefix" -name triangle.pc)
config=$(find "$prefix" -name TriangleConfig.cmake)
for found in "$library" "$pc" "$config" "$prefix/include/triangle/usercoords/user_mapping.h" \
    "$prefix/include/triangle/compare/point_comparison.h"; do
    [ -n "$found" ] && [ -f "$found" ] || fail "the dev component lacks a file: $(find "$prefix" -type f)"
done
if find "$prefix" -type f | grep -Ev '/(include/triangle/.*\.h|libtriangle\.a|triangle\.pc|cmake/Triangle/.*\.cmake|doc/triangle-dev/(copyright|changelog\.gz))$'; then
    fail "the dev component installs the files above besides the library's"
fi
echo "ok: the dev component installs $(find "$prefix" -type f | wc -l) files: headers, libtriangle.a, its documentation," \
    "the CMake package and triangle.pc"

# Out of the tree: nothing of the sources is found but the installed prefix.
cp -r "$source/examples/port" "$work/src"

"$cmake" -S "$work/src" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    >"$work/cmake.log" 2>&1 || fail "configuring the example failed: $(cat "$work/cmake.log")"
"$cmake" --build "$work/with-cmake" >>"$work/cmake.log" 2>&1 ||
    fail "building the example with the CMake package failed: $(cat "$work/cmake.log")"
with_cmake=$("$work/with-cmake/port")

flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs triangle) ||
    fail "pkg-config does not know triangle"
# shellcheck disable=SC2086 # the flags are words
"$cxx" -o "$work/with-pkg-config" "$work/src/port.cpp" $flags >"$work/pkg-config.log" 2>&1 ||
    fail "building the example with pkg-config ($flags) failed: $(cat "$work/pkg-config.log")"
with_pkg_config=$("$work/with-pkg-config")
[ "$with_cmake" = "$with_pkg_config" ] ||
    fail "the two builds print differently:$(diff <(echo "$with_cmake") <(echo "$with_pkg_config"))"
echo "ok: the example builds against the prefix with find_package(Triangle) and with pkg-config ($flags)"

# "# WxH X1,X2,Y1,Y2", then x,y,column,row,error a line.
read -r _ size window <<<"$(head -n 1 <<<"$with_cmake")"
points=()
while IFS=, read -r x y _; do points+=(--point "$x,$y"); done < <(tail -n +2 <<<"$with_cmake")
[ ${#points[@]} -ge 8 ] || fail "the example prints fewer than four points: $with_cmake"
csv=$("$explain" --window "$window" "${points[@]}" --format csv "$size") ||
    fail "triangle-explain --format csv failed for the example's points"
# The example fails a point as a whole, with its first axis's message; the tool keeps each axis's
# pixels and message apart (column_error, row_error).
expected=$(tail -n +2 <<<"$csv" | awk -F, '{ error = $9 != "" ? $9 : $10; print (error == "" ? $3 "," $4 "," : ",," error) }')
actual=$(tail -n +2 <<<"$with_cmake" | awk -F, '{ print $3 "," $4 "," $5 }')
[ "$actual" = "$expected" ] ||
    fail "the example's pixels are not triangle-explain's:$(diff <(echo "$expected") <(echo "$actual"))"
grep -q ',,Invalid floating point operation$' <<<"$with_cmake" || fail "the example shows no failing point"
echo "ok: the example's $((${#points[@]} / 2)) points land where triangle-explain --format csv puts them"
