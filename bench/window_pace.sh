#!/bin/bash
# Measures the real program in a real X server (Xvfb, no window manager):
#   start-up: from starting scanfill to its window being viewable, and to its being painted;
#   pace: the wall time of one fill of the example triangle (149 spans, so 149 pauses of 10 ms)
#         from the click on the button to the outline on the screen, against 10 ms x 149;
#   liveness: the slowest answer to the window manager's ping (_NET_WM_PING, sent as soon as
#         the last was answered) during a run of the triangle and during a long stretch of rows
#         without a span, which bounds the longest time the window goes without handling its
#         events; and the time from a close request (WM_DELETE_WINDOW) during a run to the
#         program's exit.
# Prints a Markdown table for docs/PERFORMANCE.md.
#
# usage: bench/window_pace.sh BUILD_DIR [RUNS]   (BUILD_DIR holds scanfill and xprobe; RUNS: 7)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
fi
build=$(realpath "$1")
runs=${2:-7}
scanfill=$build/scanfill
probe=$build/xprobe
for file in "$scanfill" "$probe"; do
  [ -x "$file" ] || { echo "$0: $file is not built" >&2; exit 2; }
done

source "$(dirname "$0")/../tests/e2e/xserver.sh"
source "$(dirname "$0")/pace.sh"
open_private_x
printf '100 200 150 50\n200 200 150 50\n' >"$work/data.txt"
cd "$work"

measure_startup "$runs" 10000 "$scanfill"

# Pace, in one program.
"$scanfill" </dev/null >/dev/null 2>&1 &
program=$!
read -r window _ < <("$probe" find Form1 "$program" 10000)
measure_pace "$runs" "$window"

kill "$program"
wait "$program" 2>/dev/null || true
program=

# Liveness, each on a program of its own, since closing ends it.
# start_and_click DIR: starts scanfill in DIR and presses its button; sets program and window.
start_and_click() {
  (cd "$1" && exec "$scanfill" </dev/null >/dev/null 2>&1) &
  program=$!
  read -r window _ < <("$probe" find Form1 "$program" 10000)
  "$probe" click "$window" 724 64
}
mkdir "$work/long"
printf '1000000000 3000000001 500000000 1500000001\n999999999 2999999998 500000000 1500000001\n' \
  >"$work/long/data.txt"
# slowest_ping DIR X Y COLOUR FILE: in a run on DIR's data file, once the pixel (X,Y) shows
# COLOUR, a second of pings; the slowest answer goes to FILE.
slowest_ping() {
  local slowest
  start_and_click "$1"
  "$probe" wait "$window" "$2" "$3" "$4" 5000 >/dev/null
  read -r slowest _ < <("$probe" pings "$window" 1000)
  echo "$slowest" >>"$5"
  kill "$program"
  wait "$program" 2>/dev/null || true
}
for _ in $(seq "$runs"); do
  slowest_ping "$work" 166 66 ff0000 "$work/ping_run"
  slowest_ping "$work/long" 16 16 ffffff "$work/ping_long"

  start_and_click "$work"
  "$probe" wait "$window" 166 116 ff0000 5000 >/dev/null
  read -r took _ < <("$probe" delete "$window" "$program" 1000 166 16 1 392)
  echo "$took" >>"$work/close"
  wait "$program" 2>/dev/null || true
done
program=

run=$(median "$work/run")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "Measured $(date -u +%F) on $cpu, $(nproc) cores, Linux $(uname -r)."
echo
percent=$(awk -v t="$run" 'BEGIN { printf "%+.2f", (t / 1490 - 1) * 100 }')
echo "| Measure (bench/window_pace.sh, $runs runs, Xvfb without a window manager) | Median | Min | Max | Target |"
echo "|---|---|---|---|---|"
table_row "Start-up: program started to window viewable" "$work/viewable" 1 "≤ 100 ms"
table_row "Start-up: program started to window painted" "$work/painted"
echo "| Run on the triangle, click to outline on the screen (149 spans) | $run ms ($percent % against 1490 ms) | $(minimum "$work/run") ms | $(maximum "$work/run") ms | 1490 ms + ≤ 1% (≤ 1504.9 ms) |"
table_row "Same run, first span to outline on the screen" "$work/first_to_outline"
table_row "Run time per span" "$work/per_span" 3 "10 ms + ≤ 1%"
table_row "Slowest ping answer during a run of the triangle (one second of pings)" "$work/ping_run" 2 "≤ 20 ms"
table_row "Slowest ping answer during 647 million rows without a span" "$work/ping_long" 2 "≤ 20 ms"
table_row "Close request during a run to the program's exit" "$work/close" 1 "≤ 100 ms"
