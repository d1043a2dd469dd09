#!/usr/bin/env bash
# Installs the Debian packages Scanfill needs to build, run and test, if any are missing.
# apt-get as root, through sudo otherwise; does nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake clang-format git file
  qt6-base-dev
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox xdotool imagemagick x11-utils libx11-dev libxtst-dev
  lintian desktop-file-utils appstream
  g++-mingw-w64-x86-64-posix wine wine64
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q "${missing[@]}"
