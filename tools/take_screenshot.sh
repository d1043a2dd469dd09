#!/bin/bash
# Retakes docs/screenshot.png: the real program's window, framed by openbox in a private Xvfb,
# half-way through filling examples/data.txt.
#
# usage: tools/take_screenshot.sh BUILD_DIR   (BUILD_DIR holds scanfill and xprobe)
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(realpath "$1")
repo=$(realpath "$(dirname "$0")/..")
probe=$build/xprobe

source "$repo/tests/e2e/xserver.sh"
open_private_x openbox

(cd "$repo/examples" && exec "$build/scanfill" </dev/null >/dev/null 2>&1) &
program=$!
read -r window _ < <("$probe" find Form1 "$program" 10000)

# Press the button, then wait for row 125 of the triangle (its left end is at 125), half-way
# between its first row, 51, and its last, 199. The drawing area is at (16,16) in the window.
"$probe" click "$window" 724 64
"$probe" wait "$window" $((16 + 125)) $((16 + 125)) ff0000 10000 >/dev/null
read -r x y width height < <("$probe" frame "$window")
import -window root -crop "${width}x${height}+${x}+${y}" +repage -strip \
  -define png:exclude-chunks=date,time "$repo/docs/screenshot.png"
echo "wrote $repo/docs/screenshot.png (${width}x$height)"
