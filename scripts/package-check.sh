#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from the committed tree as a packager does and checks them: the tree
# of HEAD (git archive, so nothing uncommitted or built slips in) in a temporary folder,
# `dpkg-buildpackage -us -uc -b` there as an ordinary user (as root, the user pixland-builder,
# made the first time), then lintian --pedantic on the .changes (no error and no warning; its
# notes are printed) and the control fields the packages must have: the four packages, Multi-Arch
# of the library's two, libpixland-dev's exact libpixland1 and the C++ runtime's development
# package a static link needs, python3-pixland's numpy ABI and interpreter versions, the library's
# symbols file and ldconfig trigger, programs and archive stripped, and no test library anywhere.
#
#   bash scripts/package-check.sh [--nocheck] [--twice] [--autopkgtest] [--keep]
# --nocheck builds without running the tests (DEB_BUILD_OPTIONS=nocheck); --twice builds the
# packages again in another folder, a longer path, without the tests, and holds every package of
# the two builds to be the same bytes (the same SOURCE_DATE_EPOCH, from debian/changelog, as
# dpkg-buildpackage sets it); --autopkgtest runs debian/tests against the built packages, which
# autopkgtest's null runner installs into this machine (as root: for a fresh root, as
# scripts/full-check.sh gives it); --keep keeps the folder with the packages and the logs, which a
# failure keeps anyway. Needs the Build-Depends of
# debian/control and the packaging tools: bash scripts/setup.sh --package installs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

nocheck=0 keep=0 twice=0 autopkgtest=0
for argument in "$@"; do
    case $argument in
    --nocheck) nocheck=1 ;;
    --twice) twice=1 ;;
    --autopkgtest) autopkgtest=1 ;;
    --keep) keep=1 ;;
    *)
        echo "usage: $0 [--nocheck] [--twice] [--autopkgtest] [--keep]" >&2
        exit 2
        ;;
    esac
done

fail() {
    echo "FAIL: $*" >&2
    [ -z "${work:-}" ] || echo "The packages and the logs are kept in $work" >&2
    exit 1
}

for tool in git dpkg-buildpackage dpkg-checkbuilddeps dpkg-deb dh lintian readelf file; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh --package installs it)"
done
profiles=()
[ "$nocheck" -eq 0 ] || profiles=(-Pnocheck)
missing=$(cd "$root" && dpkg-checkbuilddeps "${profiles[@]}" 2>&1) ||
    fail "the build dependencies are not all installed (bash scripts/setup.sh --package): $missing"

# The build runs as an ordinary user, as a packager's does: root's would hide a file that only
# root may write, and Rules-Requires-Root: no says the build needs none.
as_builder=()
if [ "$(id -u)" -eq 0 ]; then
    builder=pixland-builder
    id "$builder" >/dev/null 2>&1 || useradd --system --create-home --shell /usr/sbin/nologin "$builder"
    as_builder=(runuser -u "$builder" --)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-package.XXXXXX")
[ ${#as_builder[@]} -eq 0 ] || chown "$builder" "$work"
git -C "$root" archive --format=tar --prefix=pixland/ HEAD | "${as_builder[@]}" tar -x -C "$work"
options="parallel=$(nproc)"
[ "$nocheck" -eq 0 ] || options="nocheck $options"
echo "Building the packages of $(git -C "$root" rev-parse --short HEAD) in $work (DEB_BUILD_OPTIONS=$options)"
start=$SECONDS
(cd "$work/pixland" && "${as_builder[@]}" env DEB_BUILD_OPTIONS="$options" nice -n 19 \
    dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
    fail "dpkg-buildpackage failed: $(tail -n 40 "$work/build.log")"
echo "ok: dpkg-buildpackage -us -uc -b built the packages in $((SECONDS - start)) s"

arch=$(dpkg --print-architecture)
version=$(cd "$work/pixland" && dpkg-parsechangelog -S Version)
changes=$work/pixland_${version}_$arch.changes
[ -f "$changes" ] || fail "no $changes: $(ls "$work")"
# The packages, besides their debugging symbols' (-dbgsym).
debs=$(cd "$work" && find . -maxdepth 1 -name '*.deb' ! -name '*-dbgsym_*' -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$debs" = "libpixland-dev_${version}_$arch.deb libpixland1_${version}_$arch.deb pixland_${version}_$arch.deb python3-pixland_${version}_$arch.deb " ] ||
    fail "the build made $debs"
deb() { echo "$work/${1}_${version}_$arch.deb"; }
field() { dpkg-deb -f "$(deb "$1")" "$2"; }
echo "ok: the build made $debs"

# --- lintian: its errors and warnings fail; its notes (I:) and pedantic remarks (P:) are shown.
report=$(cd "$work" && "${as_builder[@]}" lintian --pedantic --display-info --fail-on none --tag-display-limit 0 \
    "$changes" 2>"$work/lintian.log") || fail "lintian could not check the packages: $(cat "$work/lintian.log")"
problems=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$problems" ] || fail "lintian finds errors or warnings:"$'\n'"$problems"
if grep -qE '^[IPX]: ' <<<"$report"; then
    echo "ok: lintian --pedantic finds no error and no warning; its notes:"
    grep -E '^[IPX]: ' <<<"$report"
else
    echo "ok: lintian --pedantic finds nothing to remark"
fi

# --- The control fields.
# has DEPENDS ENTRY: whether the comma-separated DEPENDS holds ENTRY (an extended regular
# expression for one whole entry).
has() { grep -Eq "(^|, )$2(,|$)" <<<"$1"; }
for package in pixland libpixland1 libpixland-dev python3-pixland; do
    depends=$(field "$package" Depends)
    # Qt's test library and GoogleTest are the tests'; no installed file may need them.
    if grep -Eq '(^|[ ,|])(libqt6test6|libgtest|libgmock|googletest)' <<<"$depends"; then
        fail "$package depends on a test library: $depends"
    fi
done
[ "$(field libpixland1 Multi-Arch)" = same ] || fail "libpixland1's Multi-Arch is \"$(field libpixland1 Multi-Arch)\""
[ "$(field libpixland-dev Multi-Arch)" = same ] ||
    fail "libpixland-dev's Multi-Arch is \"$(field libpixland-dev Multi-Arch)\""

depends=$(field pixland Depends)
# Debian 13's libraries of the 64-bit time transition carry t64 in their names.
for library in libc6 libstdc\\+\\+6 'libqt6core6(t64)?' libqt6gui6 libqt6widgets6 libfreetype6 libfontconfig1 \
    'libpng16-16(t64)?'; do
    has "$depends" "$library \(>= [^)]+\)" || fail "pixland's Depends lacks a versioned $library: $depends"
done
has "$depends" fonts-liberation2 || fail "pixland's Depends lacks the figure's font: $depends"
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then fail "pixland depends on a development package: $depends"; fi
[ "$(field pixland Recommends)" = qt6-wayland ] || fail "pixland recommends \"$(field pixland Recommends)\""

depends=$(field libpixland-dev Depends)
has "$depends" "libpixland1 \(= ${version//./\\.}\)" || fail "libpixland-dev does not depend on this libpixland1: $depends"
# The archive links the C++ runtime (pkg-config --static --libs pixland: -lstdc++ -lm).
has "$depends" 'libstdc\+\+-[0-9]+-dev \| libstdc\+\+-dev' ||
    fail "libpixland-dev lacks the C++ runtime's development package: $depends"

depends=$(field python3-pixland Depends)
has "$depends" 'python3-numpy-abi[0-9]+' || fail "python3-pixland lacks numpy's ABI: $depends"
has "$depends" 'python3 \(>= 3\.[0-9]+~\)' || fail "python3-pixland lacks the lowest Python it is built for: $depends"
has "$depends" 'python3 \(<< 3\.[0-9]+\)' || fail "python3-pixland lacks the Python it is no longer built for: $depends"
has "$depends" "libpixland1 \(>= ${version//./\\.}\)" || fail "python3-pixland lacks libpixland1: $depends"
echo "ok: Multi-Arch, Depends and Recommends as they must be; no test library"

# --- The library's control files, the stripped files.
control=$work/libpixland1-control
dpkg-deb -e "$(deb libpixland1)" "$control"
symbols() { grep -E '^ ' "$1" | sed 's/ *$//'; }
[ "$(symbols "$control/symbols")" = "$(symbols "$root/library/libpixland1.symbols")" ] ||
    fail "libpixland1's symbols differ from library/libpixland1.symbols:$(diff <(symbols "$root/library/libpixland1.symbols") <(symbols "$control/symbols"))"
grep -qx 'activate-noawait ldconfig' "$control/triggers" || fail "libpixland1 does not trigger ldconfig"
unpacked=$work/unpacked
for package in pixland libpixland1 libpixland-dev python3-pixland; do dpkg-deb -x "$(deb "$package")" "$unpacked"; done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# One extension for each supported interpreter.
modules=$(cd "$unpacked" && ls usr/lib/python3/dist-packages/pixland/_pixland.cpython-*.so)
for binary in usr/bin/pixland usr/bin/pixland-snapshot usr/bin/pixland-explain "usr/lib/$multiarch/libpixland.so.1.0.0" \
    $modules; do
    description=$(file -b "$unpacked/$binary")
    [[ $description == ELF*", stripped" ]] || fail "$binary is $description"
done
if readelf -S "$unpacked/usr/lib/$multiarch/libpixland.a" | grep -Eq ' \.(debug_info|comment) '; then
    fail "libpixland.a keeps debugging information or the compiler's notes"
fi
echo "ok: libpixland1 has the library's symbols file and the ldconfig trigger; programs, library, module and archive are stripped"

# --- The installed packages' own tests.
if [ "$autopkgtest" -eq 1 ]; then
    [ "$(id -u)" -eq 0 ] || fail "--autopkgtest installs the packages into this machine: it needs root"
    start=$SECONDS
    # shellcheck disable=SC2086 # the packages' names hold no spaces
    (cd "$work" && autopkgtest --no-built-binaries "$work/pixland/" $debs -- null) >"$work/autopkgtest.log" 2>&1 ||
        fail "autopkgtest: $(tail -n 40 "$work/autopkgtest.log")"
    echo "ok: autopkgtest in $((SECONDS - start)) s: $(grep -E '^[a-z-]+ +(PASS|FAIL|SKIP)' "$work/autopkgtest.log" | tr -s ' ' | paste -sd ' ')"
fi

# --- The same packages from another folder.
if [ "$twice" -eq 1 ]; then
    again=$work/again/a-folder-of-another-length
    "${as_builder[@]}" mkdir -p "$again"
    git -C "$root" archive --format=tar --prefix=pixland/ HEAD | "${as_builder[@]}" tar -x -C "$again"
    start=$SECONDS
    (cd "$again/pixland" && "${as_builder[@]}" env DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" nice -n 19 \
        dpkg-buildpackage -us -uc -b) >"$work/build-again.log" 2>&1 ||
        fail "dpkg-buildpackage failed the second time: $(tail -n 40 "$work/build-again.log")"
    differing=()
    for package in "$work"/*.deb; do
        cmp -s "$package" "$again/${package##*/}" || differing+=("${package##*/}")
    done
    if [ ${#differing[@]} -ne 0 ]; then
        for package in "${differing[@]}"; do
            mkdir -p "$work/differing/${package%.deb}"/{first,second}
            dpkg-deb -R "$work/$package" "$work/differing/${package%.deb}/first"
            dpkg-deb -R "$again/$package" "$work/differing/${package%.deb}/second"
        done
        fail "built again in another folder, these packages differ: ${differing[*]}:"$'\n'"$(cd "$work/differing" && for package in */; do diff -rq "$package/first" "$package/second"; done)"
    fi
    echo "ok: built again in another folder in $((SECONDS - start)) s, every package is the same bytes"
fi

if [ "$keep" -eq 1 ]; then
    echo "The packages and the logs are in $work"
else
    rm -rf "$work"
fi
