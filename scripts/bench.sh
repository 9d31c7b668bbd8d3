#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and its benchmarks, and runs them all: the drawing
# and showing work against floors measured in the same run (pixland_bench, with pixland-explain's
# map against the same conversions in plain doubles), the Python module's batch against numpy's own
# (bench/python_bench.py), the whole pixland-explain command for the
# README's map (bench/explain_command_bench.sh), then the whole program against a minimal Qt
# Widgets program on a private X server (bench/program_bench.sh).
# Prints the machine and a table for each. Benchmarks never fail for slowness: a missed target
# is marked in the table.
#
#   bash scripts/bench.sh [PRESET]     the build of the CMake preset: dev (build/) unless given;
#                                      soft (build-soft/) measures the software arithmetic
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-dev}

# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
build=$(preset_dir "$preset")

bash "$root/scripts/setup.sh"
preset_configure "$preset" "" -DPIXLAND_BUILD_BENCH=ON
cmake --build "$build" --target pixland pixland-explain pixland_bench bench_minimal_qt x_probe pixland_python

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
memory=$(awk '/^MemTotal:/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)
system=$(. /etc/os-release && echo "$PRETTY_NAME")
qt=$(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo unknown)
compiler=$("$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")" --version | head -n 1)
echo "Machine: $cpu, $(nproc) cores, $memory; $system, Linux $(uname -r); Qt $qt; $compiler"
echo

"$build/bench/pixland_bench"
echo
PYTHONPATH=$build/library/python /usr/bin/python3 "$root/bench/python_bench.py"
bash "$root/bench/explain_command_bench.sh" "$build/tools/pixland-explain"
echo
bash "$root/bench/program_bench.sh" "$build/app/pixland" "$build/bench/bench_minimal_qt" "$build/bench/x_probe"
