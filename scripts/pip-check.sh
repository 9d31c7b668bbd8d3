#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Python package installed as a pip user installs it, offline, with Debian's own build tools,
# on Debian 13 (Debian 12 has no python3-scikit-build-core): installs those tools
# (scripts/setup.sh --pip), then, in a network namespace of its own without a network (where one
# can be made), in a new folder:
#   python3 -m venv --system-site-packages v && v/bin/pip install --no-build-isolation SOURCE
# imports the installed package away from the tree, lands a point with it, and runs the module's
# tests (tests/library/python) with the venv's interpreter. scripts/full-check.sh runs it in a fresh
# Debian 13 root:
#   sudo bash scripts/fresh-machine.sh --release 13 --command "bash scripts/pip-check.sh"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" --pip
work=$(mktemp -d "${TMPDIR:-/tmp}/pixland-pip.XXXXXX")
trap 'rm -rf "$work"' EXIT
offline=()
if unshare --net true 2>/dev/null; then offline=(unshare --net); fi

dpkg-query -W -f '${Package} ${Version}\n' python3 python3-numpy pybind11-dev python3-scikit-build-core cmake g++
cd "$work"
"${offline[@]}" python3 -m venv --system-site-packages v
"${offline[@]}" v/bin/pip install --no-build-isolation "$root" >"$work/pip.log" 2>&1 || {
    tail -n 40 "$work/pip.log" >&2
    echo "pip-check.sh: pip could not install the package" >&2
    exit 1
}
grep -E '^(Successfully|  Created wheel)' "$work/pip.log"

# From the venv, away from the source tree: the package's files and metadata, and a point.
"${offline[@]}" v/bin/python - <<'PYTHON'
import importlib.metadata, os, pixland
print(pixland.__file__, sorted(os.listdir(os.path.dirname(pixland.__file__))))
print("pixland", importlib.metadata.version("pixland"), "License:", importlib.metadata.metadata("pixland")["License"])
files = importlib.metadata.distribution("pixland").files
print("installed:", " ".join(sorted(str(f) for f in files if "__pycache__" not in str(f))))
mapping = pixland.Mapping(269, 274, -40, 70, -30, 80)
assert (mapping.screen_x(50), mapping.screen_y(25)) == (220, 136), mapping
assert mapping.screen_ys([25, -10])[0].tolist() == [136, 224]
print("screen_x(50) =", mapping.screen_x(50), "screen_y(25) =", mapping.screen_y(25), "arithmetic:", pixland.arithmetic)
PYTHON
version=$(sed -nE 's/^project\(pixland VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
cd "$root"
PIXLAND_EXPECTED_VERSION=$version "${offline[@]}" "$work/v/bin/python" -m pytest -q -p no:cacheprovider tests/library/python
