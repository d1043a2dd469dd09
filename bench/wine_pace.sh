#!/bin/bash
# Measures the Windows program under Wine in a real X server (Xvfb, no window manager), as
# bench/window_pace.sh measures the Linux one:
#   start-up: from starting scanfill.exe to its window being viewable, and to its being painted;
#   pace: the wall time of one fill of the example triangle (149 spans, so 149 pauses of 10 ms)
#         from the click on the button to the outline on the screen, against 10 ms x 149.
# Prints a Markdown table. The Wine session (tools/wine-session.sh) runs in BUILD_DIR/wine.
#
# usage: bench/wine_pace.sh BUILD_DIR XPROBE [RUNS]
#        (BUILD_DIR holds scanfill.exe, e.g. build-windows; XPROBE is the Linux build's probe,
#        e.g. build/xprobe; RUNS: 7)
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BUILD_DIR XPROBE [RUNS]" >&2
  exit 2
fi
build=$(realpath "$1")
probe=$(realpath "$2")
runs=${3:-7}
scanfill=$build/scanfill.exe
for file in "$scanfill" "$probe"; do
  [ -x "$file" ] || { echo "$0: $file is not built" >&2; exit 2; }
done
session=$(realpath "$(dirname "$0")/../tools/wine-session.sh")
prefix=$build/wine

source "$(dirname "$0")/../tests/e2e/xserver.sh"
source "$(dirname "$0")/pace.sh"
source "$(dirname "$0")/../tools/wine-env.sh"
open_private_x
close_all() {
  set +e
  close_private_x
  "$session" stop "$prefix"
}
trap close_all EXIT
# Windows programs see the display their Wine session started on, so the session starts here.
"$session" start "$prefix"
wine_environment "$prefix"
printf '100 200 150 50\n200 200 150 50\n' >"$work/data.txt"
cd "$work"

measure_startup "$runs" 20000 wine "$scanfill"

# Pace, in one program.
wine "$scanfill" </dev/null >/dev/null 2>&1 &
program=$!
read -r window _ < <("$probe" find Form1 "$program" 20000)
measure_pace "$runs" "$window"

run=$(median "$work/run")
size=$(stat -c %s "$scanfill")
stripped=$(x86_64-w64-mingw32-strip -o "$work/stripped.exe" "$scanfill" 2>/dev/null &&
  stat -c %s "$work/stripped.exe" || echo "?")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "Measured $(date -u +%F) on $cpu, $(nproc) cores, Linux $(uname -r), $(wine --version)."
echo "scanfill.exe: $size bytes as built, $stripped bytes stripped (as packaged)."
echo
percent=$(awk -v t="$run" 'BEGIN { printf "%+.2f", (t / 1490 - 1) * 100 }')
met=$(awk -v t="$run" 'BEGIN { print (t <= 1519.8 ? "yes" : "no") }')
echo "| Measure (bench/wine_pace.sh, $runs runs, Wine in Xvfb without a window manager) | Median | Min | Max | Target |"
echo "|---|---|---|---|---|"
table_row "Start-up: program started to window viewable" "$work/viewable"
table_row "Start-up: program started to window painted" "$work/painted"
echo "| Run on the triangle, click to outline on the screen (149 spans) | $run ms ($percent % against 1490 ms) | $(minimum "$work/run") ms | $(maximum "$work/run") ms | 1490 ms + ≤ 2% (≤ 1519.8 ms): $met |"
table_row "Same run, first span to outline on the screen" "$work/first_to_outline"
table_row "Run time per span" "$work/per_span" 3 "≤ 10.2 ms"
