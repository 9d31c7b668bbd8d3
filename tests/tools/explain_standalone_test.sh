#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pixland-explain runs anywhere: it links no toolkit or window-system library, and it explains
# a size with an empty environment (no display, no locale, no path).
#
# Usage: explain_standalone_test.sh PIXLAND_EXPLAIN [EMULATOR ...]
# A cross build names the emulator that runs the tool (qemu-user).
set -euo pipefail

[ $# -ge 1 ] || {
    echo "usage: $0 PIXLAND_EXPLAIN [EMULATOR ...]" >&2
    exit 2
}
tool=$1
shift
emulator=("$@")

needed=$(readelf -d "$tool" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || {
    echo "FAIL: readelf lists no libraries for $tool" >&2
    exit 1
}
if grep -Ei '^lib(Qt|X11|xcb|wayland|GL|EGL|freetype|fontconfig)' <<<"$needed"; then
    echo "FAIL: pixland-explain links the libraries above" >&2
    exit 1
fi

out=$(env -i "${emulator[@]}" "$tool" 269x274) || {
    echo "FAIL: pixland-explain 269x274 failed in an empty environment" >&2
    exit 1
}
grep -q -- '-> 136 (double: 137, exact: 137)' <<<"$out" || {
    echo "FAIL: pixland-explain 269x274 printed: $out" >&2
    exit 1
}
echo "ok: pixland-explain needs only $(tr '\n' ' ' <<<"$needed")and no environment"
