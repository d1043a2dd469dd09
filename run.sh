#!/usr/bin/env bash
# Builds Scanfill and opens its window on the bundled example (examples/data.txt).
# Press "button1" to watch the triangle fill row by row.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target scanfill
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the window on; on a machine without one: xvfb-run ./run.sh" >&2
  exit 1
fi
cd examples
exec ../build/scanfill
