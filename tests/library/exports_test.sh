#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# libpixland exports its interface and nothing else: the shared library's dynamic symbols are
# Debian's symbols file of libpixland1 exactly (dpkg-gensymbols -c4 fails on a symbol gone or
# come), each of the PIXLAND_1 version; its SONAME is libpixland.so.1; the archive's global
# symbols are the same names, so that a port's own names never meet the library's.
#
# Usage: exports_test.sh NM SHARED_LIBRARY ARCHIVE SYMBOLS_FILE DPKG_GENSYMBOLS [MULTIARCH_TRIPLET]
# (the triplet of a cross build's target, whose objdump dpkg-gensymbols then uses)
set -euo pipefail
[ $# -eq 5 ] || [ $# -eq 6 ] || {
    echo "usage: $0 NM SHARED_LIBRARY ARCHIVE SYMBOLS_FILE DPKG_GENSYMBOLS [MULTIARCH_TRIPLET]" >&2
    exit 2
}
nm=$1 shared=$2 archive=$3 symbols=$4 gensymbols=$5 triplet=${6:-}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v "$gensymbols" >/dev/null || fail "$gensymbols is missing (bash scripts/setup.sh installs dpkg-dev)"
work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-exports.XXXXXX")
trap 'rm -rf "$work"' EXIT

soname=$(LC_ALL=C readelf -d "$shared" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libpixland.so.1 ] || fail "the shared library's SONAME is \"$soname\""

# The interface's names, as the symbols file lists them.
expected=$(sed -n 's/^ \(pixland_[a-z0-9_]*\)@.*/\1/p' "$symbols" | LC_ALL=C sort)
[ "$(wc -l <<<"$expected")" -ge 10 ] || fail "the symbols file lists too few names: $expected"

# Defined dynamic symbols other than the version's own.
exported=$("$nm" -D --defined-only "$shared" | awk '$2 != "A" { print $3 }' | LC_ALL=C sort)
[ "$exported" = "$(sed 's/$/@@PIXLAND_1/' <<<"$expected")" ] ||
    fail "the shared library exports other symbols than pixland.h's:$(diff <(sed 's/$/@@PIXLAND_1/' <<<"$expected") - <<<"$exported")"
echo "ok: libpixland.so.1 exports the $(wc -l <<<"$expected") functions of pixland.h, version PIXLAND_1, and nothing else"

# Symbols a port's link could meet: global and weak ones the archive defines.
archived=$("$nm" -g --defined-only "$archive" | awk 'NF == 3 { print $3 }' | LC_ALL=C sort)
[ "$archived" = "$expected" ] ||
    fail "libpixland.a defines other global symbols than pixland.h's:$(diff <(echo "$expected") - <<<"$archived")"
echo "ok: libpixland.a defines no global symbol but the interface's"

# Debian's own check of the ABI against the symbols file, every difference an error. dpkg 1.22
# (Debian 13) reads the package's debian/control first: a small one of its own in the work folder.
mkdir -p "$work/debian"
printf 'Source: pixland\n\nPackage: libpixland1\nArchitecture: any\n' >"$work/debian/control"
arch=$(dpkg --print-architecture)
[ -z "$triplet" ] || arch=$(dpkg-architecture -t"$triplet" -qDEB_HOST_ARCH 2>/dev/null)
(cd "$work" && "$gensymbols" -a"$arch" -plibpixland1 -v"$(sed -n 's/^ pixland_version@[^ ]* //p' "$symbols")" -e"$(readlink -f "$shared")" \
    -I"$symbols" -O"$work/generated.symbols" -c4 >"$work/gensymbols.log" 2>&1) ||
    fail "the ABI differs from $symbols: $(cat "$work/gensymbols.log")"
echo "ok: the ABI is the symbols file's"
