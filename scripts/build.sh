#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the developers' build (the CMake preset dev: GCC, RelWithDebInfo, warnings
# as errors) in build/, or in the folder given as $1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
preset_configure dev "${1:-}"
preset_build dev "${1:-}"
