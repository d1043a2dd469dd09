#!/usr/bin/env bash
# shellcheck disable=SC2034 # The sets below are read by name, as packages_$set.
# Installs the Debian packages of the named sets that are missing, and nothing else: Debian's
# recommendations are left out, so each set names all it needs. As root it runs apt-get itself,
# otherwise through sudo; without a usable sudo it stops before installing anything and says
# what to run as root. Does nothing when every package is there.
#
# usage: tools/install-deps.sh SET...          installs the sets' missing packages
#        tools/install-deps.sh --list SET...   prints the sets' packages, one a line
#
# Each set serves one purpose and each package is named once, in the set of the first purpose
# that needs it: run.sh asks for run (and headless, when there is no display), test.sh for all
# of them. A new set is one more array packages_NAME below, its name added to the scripts that
# need it. Only Debian's packages are named here, some only where the machine lacks a command
# they would bring; what comes from another registry (npm) is installed by the script that
# needs it.
set -euo pipefail

# Building the program and showing its window.
packages_run=(
  build-essential # the C++ compiler, make and dpkg-dev
  cmake
  qt6-base-dev # Qt 6 Widgets, with the X11 platform plugin and fonts
  qt6-wayland  # Qt's platform plugin for Wayland, on which the window shows natively
  libxcb1-dev  # asking the X server whether it answers before Qt is started on it
)
# run.sh on a machine without a display: a virtual X server, a key press sent to the window,
# and its picture saved as PNG (tools/headless-run.sh).
packages_headless=(
  xvfb
  xdotool
  imagemagick
)
# Everything test.sh runs besides: the tests, the checks of the code and of both packages, the
# Windows build under Wine, the sanitizers and the fuzzer.
packages_test=(
  clang-format git
  googletest libgtest-dev libbenchmark-dev
  time # the program's peak memory in bench/trace_bench
  clang libclang-rt-14-dev # the fuzzer and its sanitizers
  openbox x11-utils # the end-to-end tests' window manager, and xprop
  libxtst-dev       # the probe that drives the window through XTest (and Xlib, through it)
  file lintian desktop-file-utils appstream # making and checking the Debian package
  python3 # the tests' reference fill and their reader of PNG pictures
  g++-mingw-w64-x86-64-posix wine wine64
  # Presses through the accessibility bus, as a screen reader makes them: a session bus, the
  # accessibility bus on it, and Python's client of that bus.
  dbus-daemon at-spi2-core python3-pyatspi
  # The window under Wayland: weston's headless compositor, with its screenshot and timeline
  # tools, and the X server it runs for X programs (XWayland), with which the benchmark compares.
  weston xwayland
)
# The web build (Emscripten, with Node, which it depends on), Chromium, in which its end-to-end
# test runs the page, and npm, which installs that test's driver. A Node.js that comes with an
# npm of its own (as one from outside Debian does) is used as it is; where there is no npm,
# Debian's is installed, and Debian's Node.js 18 with it.
packages_web=(
  emscripten
  chromium
)
command -v npm >/dev/null || packages_web+=(npm)

# The packages of the sets named, into the array `wanted`; fails on a name that is not a set.
wanted=()
collect() {
  local set
  for set in "$@"; do
    if ! declare -p "packages_$set" >/dev/null 2>&1; then
      local sets
      mapfile -t sets < <(compgen -A variable packages_)
      echo "install-deps.sh: no set named '$set'; the sets are: ${sets[*]#packages_}" >&2
      return 1
    fi
    local -n list="packages_$set"
    wanted+=("${list[@]}")
    unset -n list
  done
}

if [ "${1:-}" = --list ]; then
  shift
  collect "$@"
  printf '%s\n' "${wanted[@]}"
  exit 0
fi
if [ $# -eq 0 ]; then
  echo "usage: tools/install-deps.sh [--list] SET..." >&2
  exit 2
fi
collect "$@"

missing=()
for package in "${wanted[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  # Asking for a password is fine when someone can type it; otherwise sudo must work without.
  if ! command -v sudo >/dev/null ||
    ! { sudo -n true 2>/dev/null || { [ -t 0 ] && sudo -v; }; }; then
    echo "install-deps.sh: cannot install packages without root or sudo; as root, run:" \
      "apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
else
  as_root=()
fi
# sudo starts its command in an environment of its own, so the setting is passed through env.
as_root+=(env DEBIAN_FRONTEND=noninteractive)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
# dpkg skips its sync of every file before putting it in place, which halves the time the
# installation takes; only a crash in the middle of it could then leave a file empty, and
# `apt-get install --reinstall` of its package mends that.
"${as_root[@]}" apt-get install -y -q --no-install-recommends \
  -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
