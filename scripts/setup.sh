#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build, the program and the tests need, when any is missing,
# and makes the locales the tests run under.
# Idempotent: a machine that has them all is left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev
  libfreetype-dev libfontconfig-dev libpng-dev fontconfig fonts-liberation2 libmpfr-dev
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-wayland
  xvfb xdotool x11-utils imagemagick libx11-dev
  libxtst-dev valgrind
  desktop-file-utils appstream dpkg-dev file groff-base lintian
  sway grim jq libwayland-dev
  dbus-daemon at-spi2-core python3-pyatspi
  locales
)

# The locales the tests read the program's title under, besides C: Turkish in UTF-8 and in an
# 8-bit character set, whose case rules for I differ from every other.
locales=(tr_TR.UTF-8:UTF-8 tr_TR.ISO-8859-9:ISO-8859-9)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

make_locales() {
  local have entry name
  have=$(locale -a 2>/dev/null | tr -d '-' | tr '[:upper:]' '[:lower:]')
  for entry in "${locales[@]}"; do
    name=${entry%%:*}
    if ! grep -qx "$(echo "$name" | tr -d '-' | tr '[:upper:]' '[:lower:]')" <<<"$have"; then
      echo "Making the locale $name"
      "${sudo[@]}" localedef -i "${name%%.*}" -f "${entry##*:}" "$name"
    fi
  done
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
make_locales
