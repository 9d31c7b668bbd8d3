#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
# Idempotent: a machine that has them all is left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libfreetype-dev libfontconfig-dev libpng-dev fontconfig fonts-liberation2
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-wayland
  xvfb xdotool x11-utils imagemagick libx11-dev
  libxtst-dev valgrind
  desktop-file-utils appstream dpkg-dev file groff-base lintian
  sway grim jq libwayland-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
