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
open_private_x
printf '100 200 150 50\n200 200 150 50\n' >"$work/data.txt"
cd "$work"

# median FILE [DECIMALS]: the middle of the numbers in FILE (the mean of the two middle ones for
# an even count); minimum and maximum likewise. One decimal unless told otherwise.
median() {
  sort -g "$1" | awk -v d="${2:-1}" '{ v[NR] = $1 }
    END { printf "%.*f", d, (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'
}
minimum() { sort -g "$1" | awk -v d="${2:-1}" 'NR == 1 { printf "%.*f", d, $1 }'; }
maximum() { sort -g "$1" | awk -v d="${2:-1}" '{ m = $1 } END { printf "%.*f", d, m }'; }

# Start-up. Each program is ended before the next one starts, and its window has gone.
for _ in $(seq "$runs"); do
  read -r pid viewable painted < <("$probe" start Form1 10000 "$scanfill" 2>>"$work/startup.log")
  echo "$viewable" >>"$work/viewable"
  echo "$painted" >>"$work/painted"
  kill "$pid"
  while "$probe" find Form1 "$pid" >/dev/null; do sleep 0.01; done
done

# Pace. The run's end is the apex of the outline (150,50), which only the outline draws; the
# first wait sees that pixel white, i.e. the run's clear on the screen, so the later waits
# cannot be satisfied by the previous run's picture.
"$scanfill" </dev/null >/dev/null 2>&1 &
program=$!
read -r window _ < <("$probe" find Form1 "$program" 10000)
x=16 y=16 # the drawing area in the client area
for _ in $(seq "$runs"); do
  "$probe" time "$window" 724 64 10000 \
    $((x + 150)) $((y + 50)) ffffff \
    $((x + 149)) $((y + 51)) ff0000 \
    $((x + 150)) $((y + 50)) ff0000 >"$work/times"
  { read -r _; read -r first; read -r outline; } <"$work/times"
  echo "$outline" >>"$work/run"
  awk -v a="$first" -v b="$outline" 'BEGIN { print b - a }' >>"$work/first_to_outline"
  awk -v a="$outline" 'BEGIN { print a / 149 }' >>"$work/per_span"
done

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
for _ in $(seq "$runs"); do
  start_and_click "$work"
  "$probe" wait "$window" 166 66 ff0000 5000 >/dev/null
  read -r slowest _ < <("$probe" pings "$window" 1000)
  echo "$slowest" >>"$work/ping_run"
  kill "$program"
  wait "$program" 2>/dev/null || true

  start_and_click "$work/long"
  "$probe" wait "$window" 16 16 ffffff 5000 >/dev/null
  read -r slowest _ < <("$probe" pings "$window" 1000)
  echo "$slowest" >>"$work/ping_long"
  kill "$program"
  wait "$program" 2>/dev/null || true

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
echo "| Start-up: program started to window viewable | $(median "$work/viewable") ms | $(minimum "$work/viewable") ms | $(maximum "$work/viewable") ms | ≤ 100 ms |"
echo "| Start-up: program started to window painted | $(median "$work/painted") ms | $(minimum "$work/painted") ms | $(maximum "$work/painted") ms | — |"
echo "| Run on the triangle, click to outline on the screen (149 spans) | $run ms ($percent % against 1490 ms) | $(minimum "$work/run") ms | $(maximum "$work/run") ms | 1490 ms + ≤ 1% (≤ 1504.9 ms) |"
echo "| Same run, first span to outline on the screen | $(median "$work/first_to_outline") ms | $(minimum "$work/first_to_outline") ms | $(maximum "$work/first_to_outline") ms | — |"
echo "| Run time per span | $(median "$work/per_span" 3) ms | $(minimum "$work/per_span" 3) ms | $(maximum "$work/per_span" 3) ms | 10 ms + ≤ 1% |"
echo "| Slowest ping answer during a run of the triangle (one second of pings) | $(median "$work/ping_run" 2) ms | $(minimum "$work/ping_run" 2) ms | $(maximum "$work/ping_run" 2) ms | ≤ 20 ms |"
echo "| Slowest ping answer during 647 million rows without a span | $(median "$work/ping_long" 2) ms | $(minimum "$work/ping_long" 2) ms | $(maximum "$work/ping_long" 2) ms | ≤ 20 ms |"
echo "| Close request during a run to the program's exit | $(median "$work/close") ms | $(minimum "$work/close") ms | $(maximum "$work/close") ms | ≤ 100 ms |"
