#!/usr/bin/env bash
# Installs what is missing, builds, and renders the figure after one click to a PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
out="$root/out"
mkdir -p "$out"
"$root/build/tools/triangle-snapshot" --surface "$out/greeting.png"
"$root/build/tools/triangle-snapshot" --surface "$out/triangle.png" click
echo "The greeting:            $out/greeting.png"
echo "The figure after a click: $out/triangle.png"
