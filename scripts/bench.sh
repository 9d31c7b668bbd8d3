#!/usr/bin/env bash
# Installs what is missing, builds the program and its benchmarks, and runs them all: the drawing
# and showing work against floors measured in the same run (triangle_bench), then the whole
# program against a minimal Qt Widgets program on a private X server (bench/program_bench.sh).
# Prints the machine and a table for each. Benchmarks never fail for slowness: a missed target
# is marked in the table.
#
#   bash scripts/bench.sh [BUILD_DIR]     the build folder, build/ unless given
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"

bash "$root/scripts/setup.sh"
preset_configure dev "$build" -DTRIANGLE_BUILD_BENCH=ON
cmake --build "$build" --target triangle triangle_bench bench_minimal_qt x_probe

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
memory=$(awk '/^MemTotal:/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)
system=$(. /etc/os-release && echo "$PRETTY_NAME")
qt=$(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo unknown)
compiler=$("$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")" --version | head -n 1)
echo "Machine: $cpu, $(nproc) cores, $memory; $system, Linux $(uname -r); Qt $qt; $compiler"
echo

"$build/bench/triangle_bench"
echo
bash "$root/bench/program_bench.sh" "$build/app/triangle" "$build/bench/bench_minimal_qt" "$build/bench/x_probe"
