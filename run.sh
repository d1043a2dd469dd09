#!/usr/bin/env bash
# Builds Scanfill and opens its window on the bundled example (examples/data.txt).
# Press "button1" to watch the triangle fill row by row.
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) the window runs in a virtual X
# server instead, button1 is pressed once, and once the fill is over the window's picture is
# saved as build/window.png (tools/headless-run.sh).
set -euo pipefail
cd "$(dirname "$0")"

sets=(run)
headless=
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=yes
  sets+=(headless)
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the window runs in a" \
    "virtual X server instead, button1 is pressed once, and the window's picture is saved" \
    "when the fill is over" >&2
fi
tools/install-deps.sh "${sets[@]}"

# build/ is test.sh's too. A new one is set up without the tests, which need more packages;
# one set up already, with the tests or without, keeps its settings, so that nothing is
# reconfigured back and forth.
settings=()
[ -f build/CMakeCache.txt ] || settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCANFILL_TESTS=OFF)
cmake -S . -B build "${settings[@]}"
cmake --build build -j"$(nproc)" --target scanfill

cd examples
if [ -n "$headless" ]; then
  exec ../tools/headless-run.sh ../build/scanfill ../build/window.png
fi
exec ../build/scanfill
