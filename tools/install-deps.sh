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
# The web build (Emscripten, with Node, which it depends on) and Chromium, in which its
# end-to-end test runs the page.
web_packages=(emscripten chromium)

missing=()
for package in "${packages[@]}" "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi

# The web end-to-end test's driver, playwright-core, from npm as tests/web/package-lock.json
# pins it, whenever the lock file is newer than what is installed. It drives Debian's Chromium;
# no browser is downloaded, and no package's install script runs.
web_tests=$(dirname "$0")/../tests/web
if [ ! "$web_tests/node_modules/.package-lock.json" -nt "$web_tests/package-lock.json" ]; then
  npm ci --prefix "$web_tests" --ignore-scripts --no-audit --no-fund
fi
