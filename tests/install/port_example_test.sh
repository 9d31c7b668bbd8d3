#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A porter's view of libpixland: `cmake --install --component library` and `--component dev`
# into a private prefix give the shared library, the archive, the two headers under
# include/pixland/, the CMake package, the pkg-config file and the manual page, and nothing else.
# The examples of examples/port, copied out of the tree, build against that prefix with
# find_package(Pixland) and with pkg-config, in C and in C++, with the shared library and with
# the archive; all eight programs print the same lines, and their pixels and errors are those of
# pixland-explain --format csv for the same window, size and points. Where PYTHON names an
# interpreter, the component python is installed too and port.py prints the same with it.
#
# Usage: port_example_test.sh CMAKE BUILD_DIR SOURCE_DIR PIXLAND_EXPLAIN CC CXX [PYTHON]
set -euo pipefail

[ $# -eq 6 ] || [ $# -eq 7 ] || {
    echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR PIXLAND_EXPLAIN CC CXX [PYTHON]" >&2
    exit 2
}
cmake=$1 build=$2 source=$3 explain=$4 cc=$5 cxx=$6 python=${7:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-port.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
for component in library dev; do
    "$cmake" --install "$build" --prefix "$prefix" --component $component >"$work/install.log" 2>&1 ||
        fail "cmake --install --component $component failed: $(cat "$work/install.log")"
done
libdir=$(dirname "$(find "$prefix" -name libpixland.a)")
pc=$libdir/pkgconfig/pixland.pc
for found in "$libdir/libpixland.a" "$libdir/libpixland.so.1" "$pc" "$libdir/cmake/Pixland/PixlandConfig.cmake" \
    "$prefix/include/pixland/pixland.h" "$prefix/include/pixland/pixland.hpp" \
    "$prefix/share/man/man3/libpixland.3.gz" "$prefix/share/man/man3/pixland_screen_xs.3.gz"; do
    [ -e "$found" ] || fail "the library lacks $found: $(find "$prefix" -type f)"
done
if find "$prefix" \( -type f -o -type l \) | grep -Ev '/(include/pixland/pixland\.hp?p?|libpixland\.(a|so|so\.1|so\.1\.[0-9]+\.[0-9]+)|pkgconfig/pixland\.pc|cmake/Pixland/Pixland[A-Za-z-]*\.cmake|man3/(lib)?pixland[a-z0-9_]*\.3\.gz)$'; then
    fail "the library's components install the files above besides the library's"
fi
echo "ok: the library's components install $(find "$prefix" -type f | wc -l) files: headers, libpixland.so.1," \
    "libpixland.a, the CMake package, pixland.pc and libpixland(3)"

# pixland.pc names the include folder and the libraries, nothing else.
export PKG_CONFIG_PATH=$libdir/pkgconfig
cflags=$(pkg-config --cflags pixland)
[[ $cflags =~ ^-I([^ ]+)\ *$ ]] && [ "$(readlink -f "${BASH_REMATCH[1]}")" = "$prefix/include" ] ||
    fail "pkg-config --cflags pixland gives $cflags"
flags=$(pkg-config --cflags --libs pixland)
static_flags=$(pkg-config --cflags --libs --static pixland)
if grep -Eq -- '(^| )-(std|D)' <<<"$flags $static_flags"; then fail "pixland.pc imposes compiler flags: $static_flags"; fi

# Out of the tree: nothing of the sources is found but the installed prefix.
cp -r "$source/examples/port" "$work/src"
"$cmake" -S "$work/src" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" >"$work/cmake.log" 2>&1 || fail "configuring the examples failed: $(cat "$work/cmake.log")"
"$cmake" --build "$work/with-cmake" >>"$work/cmake.log" 2>&1 ||
    fail "building the examples with the CMake package failed: $(cat "$work/cmake.log")"

# shellcheck disable=SC2086 # the flags are words
{
    "$cc" -std=c99 -Wall -Wextra -pedantic -Werror -o "$work/c-shared" "$work/src/port.c" $flags &&
        "$cc" -static -o "$work/c-static" "$work/src/port.c" $static_flags &&
        "$cxx" -Wall -Wextra -Werror -o "$work/cpp-shared" "$work/src/port.cpp" $flags &&
        "$cxx" -static -o "$work/cpp-static" "$work/src/port.cpp" $static_flags
} >"$work/pkg-config.log" 2>&1 || fail "building the examples with pkg-config failed: $(cat "$work/pkg-config.log")"
readelf -d "$work/c-shared" | grep -Fq '[libpixland.so.1]' || fail "the shared C example does not need libpixland.so.1"
if readelf -d "$work/with-cmake/port_cpp_static" | grep -Fq libpixland; then
    fail "the static C++ example needs the shared library"
fi

expected=$("$work/with-cmake/port_c")
for program in with-cmake/port_c_static with-cmake/port_cpp with-cmake/port_cpp_static c-shared c-static cpp-shared \
    cpp-static; do
    actual=$(LD_LIBRARY_PATH=$libdir "$work/$program") || fail "$program failed"
    [ "$actual" = "$expected" ] || fail "$program prints otherwise than port_c:$(diff <(echo "$expected") - <<<"$actual")"
done
echo "ok: the C and C++ examples build against the prefix with find_package(Pixland) and with pkg-config, shared" \
    "and static, and all print the same"

if [ -n "$python" ]; then
    "$cmake" --install "$build" --prefix "$work/python-prefix" --component python >"$work/install.log" 2>&1 ||
        fail "cmake --install --component python failed: $(cat "$work/install.log")"
    site=$(dirname "$(dirname "$(find "$work/python-prefix" -path '*/pixland/__init__.py')")")
    actual=$(PYTHONPATH=$site LD_LIBRARY_PATH=$libdir "$python" "$work/src/port.py") || fail "port.py failed"
    [ "$actual" = "$expected" ] || fail "port.py prints otherwise than port_c:$(diff <(echo "$expected") - <<<"$actual")"
    echo "ok: port.py prints what the C example prints"
fi

# "# WxH X1,X2,Y1,Y2", then x,y,column,row,error a line.
read -r _ size window <<<"$(head -n 1 <<<"$expected")"
points=()
while IFS=, read -r x y _; do points+=(--point "$x,$y"); done < <(tail -n +2 <<<"$expected")
[ ${#points[@]} -ge 8 ] || fail "the example prints fewer than four points: $expected"
csv=$("$explain" --window "$window" "${points[@]}" --format csv "$size") ||
    fail "pixland-explain --format csv failed for the example's points"
# The examples fail a point as a whole, with its first axis's message; the tool keeps each axis's
# pixels and message apart (column_error, row_error).
wanted=$(tail -n +2 <<<"$csv" | awk -F, '{ error = $9 != "" ? $9 : $10; print (error == "" ? $3 "," $4 "," : ",," error) }')
actual=$(tail -n +2 <<<"$expected" | awk -F, '{ print $3 "," $4 "," $5 }')
[ "$actual" = "$wanted" ] ||
    fail "the examples' pixels are not pixland-explain's:$(diff <(echo "$wanted") <(echo "$actual"))"
grep -q ',,Invalid floating point operation$' <<<"$expected" || fail "the examples show no failing point"
echo "ok: the examples' $((${#points[@]} / 2)) points land where pixland-explain --format csv puts them"
