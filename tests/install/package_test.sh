#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as a user gets them: built by CPack from the build folder, the program's
# pixland and the library's libpixland1 and libpixland-dev, their control data and file lists checked, the
# program's unpacked with dpkg-deb -x into a private root, and the unpacked programs run from
# there. lintian, Debian's package checker, must find no error and no warning; the
# changelog must be of the package's version and the copyright file must carry the LICENSE's
# text. pixland-snapshot must trace a click; pixland must show its window on a private X server
# with the desktop entry's window class and the installed icon, and end with exit code 0 when the
# window is closed politely.
#
# With the Python module built (WITH_PYTHON ON), python3-pixland too: its files, its Depends, and
# the module imported from the unpacked packages by Debian's interpreter.
#
# Usage: package_test.sh CPACK BUILD_DIR X_CLOSE_WINDOW SOURCE_DIR WITH_PYTHON
# On failure the package, the unpacked root and the logs stay in the folder it prints.
set -euo pipefail

[ $# -eq 5 ] || {
    echo "usage: $0 CPACK BUILD_DIR X_CLOSE_WINDOW SOURCE_DIR WITH_PYTHON" >&2
    exit 2
}
cpack=$1 build=$2 close_window=$3 source=$4 with_python=$5

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
# The X server and the program may take 10 s to show their window; polled every 50 ms.
x_session_begin pixland-package 10000 0.05 "The package, the unpacked root and the logs are kept in"

for tool in dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli file readelf groff Xvfb xdotool \
    xprop convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

# --- The package.
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack could not build the package: $(tail -n 20 "$work/cpack.log")"
debs=("$work"/package/*.deb)
expected_debs=3
[ "$with_python" != ON ] || expected_debs=4
[ ${#debs[@]} -eq $expected_debs ] || fail "cpack made ${#debs[@]} .deb files, not $expected_debs: ${debs[*]}"
arch=$(dpkg --print-architecture)
deb=$work/package/pixland_1.0.0_$arch.deb
lib_deb=$work/package/libpixland1_1.0.0_$arch.deb
dev_deb=$work/package/libpixland-dev_1.0.0_$arch.deb
[ -f "$deb" ] && [ -f "$lib_deb" ] && [ -f "$dev_deb" ] || fail "cpack made $(basename -a "${debs[@]}" | tr '\n' ' ')"
for package in "$deb:pixland:education:no" "$lib_deb:libpixland1:libs:same" "$dev_deb:libpixland-dev:libdevel:same"; do
    IFS=: read -r file name section multiarch <<<"$package"
    [ "$(dpkg-deb -f "$file" Package)" = "$name" ] || fail "$(basename "$file") is called $(dpkg-deb -f "$file" Package)"
    [ "$(dpkg-deb -f "$file" Section)" = "$section" ] || fail "$name's section is $(dpkg-deb -f "$file" Section)"
    [ "$(dpkg-deb -f "$file" Multi-Arch)" = "$multiarch" ] || fail "$name's Multi-Arch is \"$(dpkg-deb -f "$file" Multi-Arch)\""
done
echo "ok: cpack made $(basename -a "${debs[@]}" | tr '\n' ' ')"

# dpkg-shlibdeps finds the libraries from the programs, with the versions their symbols need.
depends=$(dpkg-deb -f "$deb" Depends)
has_dependency() { grep -Eq "(^|, )$1( \(>= [^)]+\))?(,|$)" <<<"$depends"; }
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libfreetype6 libfontconfig1 libpng16-16; do
    grep -Eq "(^|, )${library//+/\\+} \(>= [^)]+\)(,|$)" <<<"$depends" ||
        fail "Depends has no versioned $library, as dpkg-shlibdeps would give: $depends"
done
has_dependency fonts-liberation2 || fail "Depends lacks the font the figure's text is drawn with: $depends"
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then fail "Depends names a development package: $depends"; fi
# Qt's test library is tied to one exact Qt build; no installed program may need it.
if has_dependency libqt6test6; then fail "Depends names Qt's test library: $depends"; fi
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends is \"$(dpkg-deb -f "$deb" Recommends)\""
echo "ok: Depends: $depends"

# Every file the package holds, and nothing else.
expected_files="./usr/bin/pixland
./usr/bin/pixland-explain
./usr/bin/pixland-snapshot
./usr/share/applications/pixland.desktop
./usr/share/doc/pixland/README.md
./usr/share/doc/pixland/changelog.gz
./usr/share/doc/pixland/copyright
./usr/share/doc/pixland/docs/explain-map.png
./usr/share/doc/pixland/docs/pixland.png
./usr/share/icons/hicolor/128x128/apps/pixland.png
./usr/share/icons/hicolor/16x16/apps/pixland.png
./usr/share/icons/hicolor/24x24/apps/pixland.png
./usr/share/icons/hicolor/256x256/apps/pixland.png
./usr/share/icons/hicolor/32x32/apps/pixland.png
./usr/share/icons/hicolor/48x48/apps/pixland.png
./usr/share/icons/hicolor/64x64/apps/pixland.png
./usr/share/man/man1/pixland-explain.1.gz
./usr/share/man/man1/pixland-snapshot.1.gz
./usr/share/man/man1/pixland.1.gz
./usr/share/metainfo/invalid.pixland.pixland.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected_files")" ] ||
    fail "the package holds other files than expected:$(diff <(LC_ALL=C sort <<<"$expected_files") - <<<"$files")"
echo "ok: the package holds the programs, the desktop entry, the icons, the metadata, the manual pages," \
    "the changelog and the copyright"

# The library's packages: the shared library in libpixland1; the headers, the archive, the link to
# the shared library, the CMake package, the pkg-config file and the manual page (with a name for
# each function) in libpixland-dev; each with its changelog and copyright; nothing of the program.
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
functions=$(sed -n 's/^ \(pixland_[a-z0-9_]*\)@.*/\1/p' "$source/library/libpixland1.symbols")
expected_lib_files="./usr/lib/$triplet/libpixland.so.1 -> libpixland.so.1.0.0
./usr/lib/$triplet/libpixland.so.1.0.0
./usr/share/doc/libpixland1/changelog.gz
./usr/share/doc/libpixland1/copyright"
expected_dev_files="./usr/include/pixland/pixland.h
./usr/include/pixland/pixland.hpp
./usr/lib/$triplet/cmake/Pixland/PixlandConfig.cmake
./usr/lib/$triplet/cmake/Pixland/PixlandConfigVersion.cmake
./usr/lib/$triplet/cmake/Pixland/PixlandTargets.cmake
./usr/lib/$triplet/libpixland.a
./usr/lib/$triplet/libpixland.so -> libpixland.so.1
./usr/lib/$triplet/pkgconfig/pixland.pc
./usr/share/doc/libpixland-dev/changelog.gz
./usr/share/doc/libpixland-dev/copyright
./usr/share/man/man3/libpixland.3.gz
$(sed 's|.*|./usr/share/man/man3/&.3.gz -> libpixland.3.gz|' <<<"$functions")"
# The targets' file of the build type varies with the build.
package_files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
    grep -Ev '/PixlandTargets-[a-z]+\.cmake$' | LC_ALL=C sort; }
[ "$(package_files "$lib_deb")" = "$(LC_ALL=C sort <<<"$expected_lib_files")" ] ||
    fail "libpixland1 holds other files than expected:$(diff <(LC_ALL=C sort <<<"$expected_lib_files") <(package_files "$lib_deb"))"
[ "$(package_files "$dev_deb")" = "$(LC_ALL=C sort <<<"$expected_dev_files")" ] ||
    fail "libpixland-dev holds other files than expected:$(diff <(LC_ALL=C sort <<<"$expected_dev_files") <(package_files "$dev_deb"))"
# dpkg-shlibdeps gives libpixland1 what the shared library links; libpixland-dev needs exactly this
# libpixland1, and GNU MPFR's headers only where the arithmetic is computed in software.
lib_depends=$(dpkg-deb -f "$lib_deb" Depends)
for library in libc6 libstdc++6 libgcc-s1; do
    grep -Eq "(^|, )${library//+/\\+} \(>= [^)]+\)(,|$)" <<<"$lib_depends" || fail "libpixland1's Depends lacks $library: $lib_depends"
done
dev_depends=$(dpkg-deb -f "$dev_deb" Depends)
[[ $dev_depends =~ ^libpixland1\ \(=\ 1\.0\.0\)(,\ libmpfr-dev)?$ ]] || fail "libpixland-dev's Depends: $dev_depends"
if [ "$("$build/tools/pixland-explain" --version | sed -n 's/^arithmetic: //p')" = software ]; then
    grep -q libmpfr-dev <<<"$dev_depends" || fail "libpixland-dev on the software arithmetic lacks libmpfr-dev"
fi
# The ABI for dpkg-shlibdeps of a port's package, and ldconfig run by dpkg's trigger, no script.
control=$work/library-control
dpkg-deb -e "$lib_deb" "$control"
diff -u "$source/library/libpixland1.symbols" "$control/symbols" || fail "libpixland1's symbols file differs"
[ "$(cat "$control/shlibs")" = "libpixland 1 libpixland1 (>= 1.0.0)" ] || fail "libpixland1's shlibs: $(cat "$control/shlibs")"
[ "$(cat "$control/triggers")" = "activate-noawait ldconfig" ] || fail "libpixland1's triggers: $(cat "$control/triggers")"
[ ! -e "$control/postinst" ] && [ ! -e "$control/postrm" ] || fail "libpixland1 has maintainer scripts"
echo "ok: libpixland1 holds the shared library, its symbols, shlibs and ldconfig trigger; libpixland-dev the" \
    "headers, libpixland.a, the link, the CMake package, pixland.pc and libpixland(3)"

# lintian's errors and warnings fail the test; its notes (I:) and pedantic remarks (P:) are only
# shown. As root it warns that it should not run as root, which is no remark on the package.
# The Python module's package: the package pixland (its extension, its type stubs and py.typed)
# where Debian's interpreter finds it, what the extension links,
# numpy and the interpreter's version.
python_debs=()
if [ "$with_python" = ON ]; then
    python_deb=$work/package/python3-pixland_1.0.0_$arch.deb
    python_debs=("$python_deb")
    [ "$(dpkg-deb -f "$python_deb" Section)" = python ] || fail "python3-pixland's section is $(dpkg-deb -f "$python_deb" Section)"
    python_files=$(package_files "$python_deb")
    site=./usr/lib/python3/dist-packages/pixland
    [[ $python_files == "$site/__init__.py"$'\n'"$site/__init__.pyi"$'\n'"$site/_pixland.cpython-"*"-$triplet.so"$'\n'"$site/py.typed"$'\n'"./usr/share/doc/python3-pixland/changelog.gz"$'\n'"./usr/share/doc/python3-pixland/copyright" ]] ||
        fail "python3-pixland holds other files than expected: $python_files"
    python_depends=$(dpkg-deb -f "$python_deb" Depends)
    for dependency in 'libpixland1 \(>= 1\.0\.0\)' python3-numpy 'python3 \(>= 3\.[0-9]+~\)' 'python3 \(<< 3\.[0-9]+\)' \
        'libc6 \(>= [^)]+\)' 'libstdc\+\+6 \(>= [^)]+\)'; do
        grep -Eq "(^|, )$dependency(,|$)" <<<"$python_depends" || fail "python3-pixland's Depends lacks $dependency: $python_depends"
    done
    if grep -Eq -- '-dev( |,|$)' <<<"$python_depends"; then fail "python3-pixland depends on a development package"; fi
    echo "ok: python3-pixland holds the module; Depends: $python_depends"
fi

report=$(lintian --fail-on none --display-info --pedantic --no-tag-display-limit "$deb" "$lib_deb" "$dev_deb" \
    "${python_debs[@]}" 2>"$work/lintian.log") ||
    fail "lintian could not check the package: $report $(cat "$work/lintian.log")"
problems=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$problems" ] || fail "lintian finds errors or warnings:"$'\n'"$problems"
# Notes of the kinds the package once had, and fixed, fail too: a section the programs do not need,
# an icon size or AppStream metadata that software centres would miss.
problems=$(grep -E '^[IPX]: .*(binary-has-unneeded-section|icon|appstream)' <<<"$report" || true)
[ -z "$problems" ] || fail "lintian finds notes the package must not have:"$'\n'"$problems"
notes=$(grep -E '^[IPX]: ' <<<"$report" || true)
if [ -n "$notes" ]; then
    echo "ok: lintian finds no error and no warning; its notes:"
    echo "$notes"
else
    echo "ok: lintian finds nothing to remark"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"

# --- The changelog and the copyright.
doc=$root/usr/share/doc/pixland
version=$(zcat "$doc/changelog.gz" | sed -n '1s/^pixland (\([^)]*\)) .*/\1/p')
[ "$version" = "$(dpkg-deb -f "$deb" Version)" ] ||
    fail "the changelog's latest entry is of version \"$version\", the package's $(dpkg-deb -f "$deb" Version)"
[ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in Debian's machine-readable format: $(head -n 1 "$doc/copyright")"
# The licence's text in the copyright file (the lines after its last "License: Expat"),
# unindented, is the LICENSE file's from its first paragraph on.
licence=$(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
    "$doc/copyright" | sed 's/^ \.$//; s/^ //')
[ "$licence" = "$(sed -n '/^Permission/,$p' "$source/LICENSE")" ] ||
    fail "the copyright file's licence is not the LICENSE file's:$(diff <(sed -n '/^Permission/,$p' "$source/LICENSE") - <<<"$licence")"
echo "ok: the changelog is of version $version; the copyright file carries the MIT licence"

# --- The unpacked files.
for program in pixland pixland-snapshot pixland-explain; do
    description=$(file -b "$root/usr/bin/$program")
    [[ $description == ELF*", stripped" ]] || fail "usr/bin/$program is $description"
    if readelf -S "$root/usr/bin/$program" | grep -Fq ' .comment '; then
        fail "usr/bin/$program keeps the compiler's .comment section"
    fi
    if readelf -d "$root/usr/bin/$program" | grep -Eq 'R(UN)?PATH'; then
        fail "usr/bin/$program looks for libraries in a build folder: $(readelf -d "$root/usr/bin/$program" | grep PATH)"
    fi
done

icons=$root/usr/share/icons/hicolor
# Pixel X, Y of an icon of every size as "X,Y #RRGGBB" lines.
icon_pixels() { convert "$1" -depth 8 txt:- | sed -n 's/^\([0-9]*,[0-9]*\): .* \(#[0-9A-F]\{6\}\).*/\1 \2/p'; }
icon_pixels "$icons/32x32/apps/pixland.png" >"$work/icon-32.txt"
for size in 16 24 32 48 64 128 256; do
    description=$(file -b "$icons/${size}x$size/apps/pixland.png")
    [[ $description == "PNG image data, $size x $size,"* ]] || fail "the ${size}x$size icon is $description"
    # Every pixel of every size is a pixel of the 32 x 32 icon: along each axis pixel D shows
    # pixel 31 - (size - 1 - D) * 32 / size, so a whole multiple makes square blocks, 48 shows
    # the odd columns and rows twice, 16 and 24 keep the last of each run.
    icon_pixels "$icons/${size}x$size/apps/pixland.png" >"$work/icon-$size.txt"
    difference=$(awk -v size="$size" '
        function source(d) { return 31 - int((size - 1 - d) * 32 / size) }
        NR == FNR { design[$1] = $2; next }
        { split($1, at, ","); if (design[source(at[1]) "," source(at[2])] != $2) wrong++ }
        END { print wrong + 0 }' "$work/icon-32.txt" "$work/icon-$size.txt")
    [ "$difference" = 0 ] || fail "the ${size}x$size icon differs from the 32x32 one in $difference pixels"
    [ "$(wc -l <"$work/icon-$size.txt")" -eq $((size * size)) ] || fail "the ${size}x$size icon was not read whole"
done

desktop=$root/usr/share/applications/pixland.desktop
metainfo=$root/usr/share/metainfo/invalid.pixland.pixland.metainfo.xml
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] ||
    fail "desktop-file-validate: ${report:-exit code not 0}"
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
if grep -Eq '^[EWP]: ' <<<"$report"; then fail "appstreamcli validate --pedantic: $report"; fi
for program in pixland pixland-snapshot pixland-explain; do
    grep -Fq "<binary>$program</binary>" "$metainfo" || fail "the metadata does not provide $program"
done
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$root/usr/bin/$(entry Exec)" ] || fail "the desktop entry starts \"$(entry Exec)\", which the package lacks"
[ -f "$icons/32x32/apps/$(entry Icon).png" ] || fail "the desktop entry's icon \"$(entry Icon)\" is not installed"
grep -Fq '<launchable type="desktop-id">pixland.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch pixland.desktop"
dpkg-deb -x "$dev_deb" "$root"
dpkg-deb -x "$lib_deb" "$root"
for page in man1/pixland.1 man1/pixland-snapshot.1 man1/pixland-explain.1 man3/libpixland.3; do
    warnings=$(zcat "$root/usr/share/man/$page.gz" | groff -man -Tascii -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the manual page $page.gz does not render cleanly: $warnings"
done
echo "ok: the desktop entry and the metadata validate and name what the package holds"

# --- The Python module from the packages, with Debian's interpreter.
if [ "$with_python" = ON ]; then
    dpkg-deb -x "$python_deb" "$root"
    pixels=$(cd "$work" && PYTHONPATH=$root/usr/lib/python3/dist-packages LD_LIBRARY_PATH=$root/usr/lib/$triplet \
        /usr/bin/python3 -c 'import pixland
print(pixland.__file__)
print(pixland.Mapping(269, 274, -40, 70, -30, 80).screen_ys([25, -10])[0].tolist())' 2>&1) ||
        fail "the unpacked module does not import: $pixels"
    [ "$pixels" = "$root/usr/lib/python3/dist-packages/pixland/__init__.py"$'\n'"[136, 224]" ] ||
        fail "the unpacked module printed: $pixels"
    echo "ok: Debian's python3 imports the unpacked module and lands 25 and -10 on rows 136 and 224 at 269 x 274"
fi

# --- pixland-snapshot from the package.
trace=$(XDG_RUNTIME_DIR="$work" "$root/usr/bin/pixland-snapshot" --trace click 2>"$work/snapshot.log") ||
    fail "the unpacked pixland-snapshot failed: $(cat "$work/snapshot.log")"
first=$(head -n 1 <<<"$trace")
[ "$first" = 'text 100 100 "Click on me!" font=000000/-11' ] || fail "the trace begins with: $first"
[ "$(wc -l <<<"$trace")" -eq 10 ] || fail "a click traced $(wc -l <<<"$trace") calls, not 10: $trace"
echo "ok: the unpacked pixland-snapshot traces the greeting and a click"

# --- pixland-explain from the package: no display, no environment.
explanation=$(env -i "$root/usr/bin/pixland-explain" 269x274 2>"$work/explain.log") ||
    fail "the unpacked pixland-explain failed: $(cat "$work/explain.log")"
grep -Fq -- '-> 136 (double: 137, exact: 137)' <<<"$explanation" ||
    fail "the unpacked pixland-explain 269x274 printed: $explanation"
echo "ok: the unpacked pixland-explain explains 269 x 274 without a display"

# --- pixland from the package, on a private X server.
start_xvfb
start_program "$root/usr/bin/pixland"
find_window "the unpacked pixland"
echo "ok: the unpacked pixland shows its window \"Triangle \""

# Desktops match the window to its entry by the window class.
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"pixland\", \"pixland\"" ] || fail "the window's class is $class"
[ "$(entry StartupWMClass)" = pixland ] || fail "the desktop entry expects the class $(entry StartupWMClass)"

# The window's icon, as ARGB cardinals, is the installed 32 x 32 icon.
window_icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //')
installed_icon=$(convert "$icons/32x32/apps/pixland.png" -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk 'BEGIN { printf "32, 32" } { printf ", %.0f", 4278190080 + $1 * 65536 + $2 * 256 + $3 } END { print "" }')
[ "$window_icon" = "$installed_icon" ] || fail "the window's icon is not the installed 32x32 icon"
echo "ok: the window has the desktop entry's class and the installed icon"

close_politely "$close_window" "the unpacked pixland"
echo "ok: a polite close ends the unpacked pixland with exit code 0"
