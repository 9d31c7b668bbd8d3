# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Helpers for the scripts that configure, build and test through CMakePresets.json; sourced after
# root is set to the source tree. A preset's build folder is build/ for dev, build-PRESET/ for the
# others.

# preset_dir PRESET: the build folder of the preset.
preset_dir() {
    if [ "$1" = dev ]; then echo "$root/build"; else echo "$root/build-$1"; fi
}

# preset_configure PRESET [DIR] [CMAKE_ARG...]: configures the preset's build in its own folder or
# in DIR. A folder that an older checkout configured with another generator is configured afresh.
preset_configure() {
    local preset=$1 dir=${2:-}
    shift $(($# < 2 ? $# : 2))
    local folder=${dir:-$(preset_dir "$preset")} options=()
    [ -z "$dir" ] || options+=(-B "$dir")
    if [ -f "$folder/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$folder/CMakeCache.txt"; then
        options+=(--fresh)
    fi
    (cd "$root" && cmake --preset "$preset" "${options[@]}" "$@" >/dev/null)
}

# preset_build PRESET [DIR] [BUILD_ARG...]: builds at the lowest priority (or at the niceness
# PIXLAND_BUILD_NICE), so that tests running beside it keep the processor they need; with the
# preset's environment when in its own folder.
preset_build() {
    local preset=$1 dir=${2:-}
    shift $(($# < 2 ? $# : 2))
    if [ -n "$dir" ]; then
        nice -n "${PIXLAND_BUILD_NICE:-19}" cmake --build "$dir" "$@"
    else
        (cd "$root" && nice -n "${PIXLAND_BUILD_NICE:-19}" cmake --build --preset "$preset" "$@")
    fi
}

# preset_test PRESET [CTEST_ARG...]: runs the preset's tests, as many at once as there are cores.
preset_test() {
    local preset=$1
    shift
    (cd "$root" && ctest --preset "$preset" -j "$(nproc)" "$@")
}
