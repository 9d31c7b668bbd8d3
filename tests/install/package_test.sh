#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Debian packages are made of, as a user gets it: the build folder installed under /usr
# into a private root (DESTDIR), which is what debian/rules does before dh_install splits it into
# the packages pixland, libpixland1, libpixland-dev and python3-pixland. Every file the install
# holds and nothing else; the changelog of the program's version and the copyright file with the
# LICENSE's text; debian/'s symbols file the library's own; the programs without a search path
# into the build folder; every icon size; the desktop entry and the AppStream metadata valid and
# naming what is installed; the manual pages rendering cleanly. Then the installed programs run
# from the root: pixland-snapshot must trace a click, pixland-explain must explain without any
# environment, and pixland must show its window on a private X server with the desktop entry's
# window class and the installed icon, and end with exit code 0 when the window is closed
# politely. With the Python module built (WITH_PYTHON ON), Debian's interpreter imports it from
# the root. The packages themselves (control fields, lintian) are scripts/package-check.sh's.
#
# Usage: package_test.sh CMAKE BUILD_DIR X_CLOSE_WINDOW SOURCE_DIR WITH_PYTHON
# On failure the root and the logs stay in the folder it prints.
set -euo pipefail

[ $# -eq 5 ] || {
    echo "usage: $0 CMAKE BUILD_DIR X_CLOSE_WINDOW SOURCE_DIR WITH_PYTHON" >&2
    exit 2
}
cmake=$1 build=$2 close_window=$3 source=$4 with_python=$5

# shellcheck source=xsession/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../xsession/x_session.sh"
# The X server and the program may take 10 s to show their window; polled every 50 ms.
x_session_begin pixland-package 10000 0.05 "The installed root and the logs are kept in"

for tool in desktop-file-validate appstreamcli file readelf groff Xvfb xdotool xprop convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

# --- The install: every component, as debian/rules installs them.
root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 20 "$work/install.log")"
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
functions=$(sed -n 's/^ \(pixland_[a-z0-9_]*\)@.*/\1/p' "$source/library/libpixland1.symbols")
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
./usr/share/metainfo/invalid.pixland.pixland.metainfo.xml
./usr/lib/$triplet/libpixland.so.1 -> libpixland.so.1.0.0
./usr/lib/$triplet/libpixland.so.1.0.0
./usr/include/pixland/pixland.h
./usr/include/pixland/pixland.hpp
./usr/lib/$triplet/cmake/Pixland/PixlandConfig.cmake
./usr/lib/$triplet/cmake/Pixland/PixlandConfigVersion.cmake
./usr/lib/$triplet/cmake/Pixland/PixlandTargets.cmake
./usr/lib/$triplet/libpixland.a
./usr/lib/$triplet/libpixland.so -> libpixland.so.1
./usr/lib/$triplet/pkgconfig/pixland.pc
./usr/share/man/man3/libpixland.3.gz
$(sed 's|.*|./usr/share/man/man3/&.3.gz -> libpixland.3.gz|' <<<"$functions")"
# A package; the extension's file name carries the interpreter's ABI tag.
if [ "$with_python" = ON ]; then
    for file in __init__.py __init__.pyi py.typed _pixland.MODULE; do
        expected_files+=$'\n'"./usr/lib/python3/dist-packages/pixland/$file"
    done
fi
# Every file and link with a link's target; the targets' file of the build type varies with the build.
files=$(cd "$root" && find . \( -type f -o -type l \) -printf '%p\n' -o -true | LC_ALL=C sort |
    while read -r file; do
        if [ -L "$root/$file" ]; then echo "$file -> $(readlink "$root/$file")"; else echo "$file"; fi
    done | grep -Ev '/PixlandTargets-[a-z]+\.cmake$' | sed -E 's|/_pixland\.cpython-[0-9]+-[a-z0-9_-]+\.so$|/_pixland.MODULE|')
[ "$files" = "$(LC_ALL=C sort <<<"$expected_files")" ] ||
    fail "the install holds other files than expected:$(diff <(LC_ALL=C sort <<<"$expected_files") - <<<"$files")"
echo "ok: the install holds the programs, the desktop entry, the icons, the metadata, the manual pages," \
    "the changelog, the copyright, the shared library and the development files$([ "$with_python" != ON ] || echo ", the module")"

# debian/'s symbols file is the library's ABI file itself (dh_makeshlibs reads it there).
cmp -s "$source/debian/libpixland1.symbols" "$source/library/libpixland1.symbols" ||
    fail "debian/libpixland1.symbols is not library/libpixland1.symbols"

# --- The changelog and the copyright.
doc=$root/usr/share/doc/pixland
version=$(zcat "$doc/changelog.gz" | sed -n '1s/^pixland (\([^)]*\)) .*/\1/p')
program_version=$("$root/usr/bin/pixland" --version | sed -n 's/^pixland //p')
[ "$version" = "$program_version" ] ||
    fail "the changelog's latest entry is of version \"$version\", the program's $program_version"
[ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in Debian's machine-readable format: $(head -n 1 "$doc/copyright")"
# The licence's text in the copyright file (the lines after its last "License: Expat"),
# unindented, is the LICENSE file's from its first paragraph on.
licence=$(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
    "$doc/copyright" | sed 's/^ \.$//; s/^ //')
[ "$licence" = "$(sed -n '/^Permission/,$p' "$source/LICENSE")" ] ||
    fail "the copyright file's licence is not the LICENSE file's:$(diff <(sed -n '/^Permission/,$p' "$source/LICENSE") - <<<"$licence")"
echo "ok: the changelog is of version $version; the copyright file carries the MIT licence"

# --- The installed files. (Stripping them is dh_strip's, in the package build.)
for program in pixland pixland-snapshot pixland-explain; do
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
[ -x "$root/usr/bin/$(entry Exec)" ] || fail "the desktop entry starts \"$(entry Exec)\", which is not installed"
[ -f "$icons/32x32/apps/$(entry Icon).png" ] || fail "the desktop entry's icon \"$(entry Icon)\" is not installed"
grep -Fq '<launchable type="desktop-id">pixland.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch pixland.desktop"
for page in man1/pixland.1 man1/pixland-snapshot.1 man1/pixland-explain.1 man3/libpixland.3; do
    warnings=$(zcat "$root/usr/share/man/$page.gz" | groff -man -Tascii -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the manual page $page.gz does not render cleanly: $warnings"
done
echo "ok: the desktop entry and the metadata validate and name what is installed; the manual pages render"

# --- The installed Python module, with Debian's interpreter.
if [ "$with_python" = ON ]; then
    pixels=$(cd "$work" && PYTHONPATH=$root/usr/lib/python3/dist-packages LD_LIBRARY_PATH=$root/usr/lib/$triplet \
        /usr/bin/python3 -c 'import pixland
print(pixland.__file__)
print(pixland.Mapping(269, 274, -40, 70, -30, 80).screen_ys([25, -10])[0].tolist())' 2>&1) ||
        fail "the installed module does not import: $pixels"
    [ "$pixels" = "$root/usr/lib/python3/dist-packages/pixland/__init__.py"$'\n'"[136, 224]" ] ||
        fail "the installed module printed: $pixels"
    echo "ok: Debian's python3 imports the installed module and lands 25 and -10 on rows 136 and 224 at 269 x 274"
fi

# --- pixland-snapshot installed.
trace=$(XDG_RUNTIME_DIR="$work" "$root/usr/bin/pixland-snapshot" --trace click 2>"$work/snapshot.log") ||
    fail "the installed pixland-snapshot failed: $(cat "$work/snapshot.log")"
first=$(head -n 1 <<<"$trace")
[ "$first" = 'text 100 100 "Click on me!" font=000000/-11' ] || fail "the trace begins with: $first"
[ "$(wc -l <<<"$trace")" -eq 10 ] || fail "a click traced $(wc -l <<<"$trace") calls, not 10: $trace"
echo "ok: the installed pixland-snapshot traces the greeting and a click"

# --- pixland-explain installed: no display, no environment.
explanation=$(env -i "$root/usr/bin/pixland-explain" 269x274 2>"$work/explain.log") ||
    fail "the installed pixland-explain failed: $(cat "$work/explain.log")"
grep -Fq -- '-> 136 (double: 137, exact: 137)' <<<"$explanation" ||
    fail "the installed pixland-explain 269x274 printed: $explanation"
echo "ok: the installed pixland-explain explains 269 x 274 without a display"

# --- pixland installed, on a private X server.
start_xvfb
start_program "$root/usr/bin/pixland"
find_window "the installed pixland"
echo "ok: the installed pixland shows its window \"Triangle \""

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

close_politely "$close_window" "the installed pixland"
echo "ok: a polite close ends the installed pixland with exit code 0"
