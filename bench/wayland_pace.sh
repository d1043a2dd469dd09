#!/bin/bash
# Measures the real program under Wayland, in weston's headless compositor (with XWayland), as
# a native Wayland window and as an X window through XWayland, side by side:
#   pace: when each picture reaches the compositor, from weston's own timeline (weston-debug
#         timeline): the window's commits during a run of the example triangle (a clear, 149
#         spans 10 ms apart and the outline), how many a run makes and how far apart they come.
#         A commit that waits for the compositor's frame callback comes at the compositor's
#         pace instead of the program's. The client's own protocol log (WAYLAND_DEBUG) is not
#         used: writing it stalls the run by 20 to 39 ms at a time.
#   crispness: at an output scale of 2, whether the finished picture is exact, every picture
#         pixel a 2 x 2 block of red or white (tests/e2e/shotprobe), and how many pixels of the
#         screenshot blend red with white, as a picture enlarged with filtering does.
# Presses come through the accessibility bus, since a headless compositor has no seat. Prints
# a Markdown table for docs/PERFORMANCE.md.
#
# usage: bench/wayland_pace.sh BUILD_DIR [RUNS]   (BUILD_DIR holds scanfill and shotprobe; RUNS: 7)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
fi
source "$(dirname "$0")/../tests/e2e/accessibility_bus.sh"
missing=$(accessibility_missing)
for tool in weston weston-debug weston-screenshooter Xwayland convert; do
  command -v "$tool" >/dev/null || missing=$tool
done
[ -z "$missing" ] || { echo "$0: $missing is not installed" >&2; exit 2; }
# The rest runs inside a session bus of its own.
in_session_bus "$0" "$@"
build=$(realpath "$1")
runs=${2:-7}
scanfill=$build/scanfill
shotprobe=$build/shotprobe
for file in "$scanfill" "$shotprobe"; do
  [ -x "$file" ] || { echo "$0: $file is not built" >&2; exit 2; }
done
source "$(dirname "$0")/../tests/e2e/weston.sh"
source "$(dirname "$0")/../tests/e2e/triangle.sh"
source "$(dirname "$0")/pace.sh"
work=$(mktemp -d)
program=
timeline=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$timeline" ] && kill "$timeline" 2>/dev/null
  stop_accessibility_bus
  stop_weston
  if [ -n "${KEEP:-}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
start_accessibility_bus "$work"
printf '%s\n' "$triangle" >"$work/data.txt"

# start_program PLATFORM: the program on Qt's platform PLATFORM (wayland or xcb), its button on
# the accessibility bus, and a second and a half for its window to settle, so that no commit of
# its showing joins those of the first run.
start_program() {
  (cd "$work" && QT_QPA_PLATFORM=$1 exec "$scanfill" </dev/null >/dev/null 2>"$work/stderr") &
  program=$!
  /usr/bin/python3 "$press_button" scanfill button1 0 0 >/dev/null
  sleep 1.5
}

stop_program() {
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=
}

# commit_times TIMELINE: the times, in milliseconds, of the commits of the window titled Form1
# that changed its picture, one a line. weston names each surface once, before its first event.
commit_times() {
  local surfaces
  surfaces=$(sed -n "s/.*\"id\":\([0-9]*\), \"type\":\"weston_surface\", \"desc\":\"[^\"]*'Form1'.*/\1/p" "$1" |
    tr '\n' ' ')
  sed -n 's/.*"T":\[\([0-9]*\), \([0-9]*\)\], "N":"core_commit_damage", "ws":\([0-9]*\).*/\1 \2 \3/p' "$1" |
    awk -v surfaces=" $surfaces" 'index(surfaces, " " $3 " ") { printf "%.3f\n", $1 * 1000 + $2 / 1e6 }'
}

# wait_for_quiet TIMELINE BEFORE: waits until the timeline holds at least 40 commits more than
# BEFORE (a run makes some 60 through XWayland, 150 natively) and then none for half a second:
# the run is over. Gives up after 30 s.
wait_for_quiet() {
  local now last=-1
  for _ in $(seq 60); do
    now=$(grep -c core_commit_damage "$1")
    [ "$now" -ge $(($2 + 40)) ] && [ "$now" -eq "$last" ] && return 0
    last=$now
    sleep 0.5
  done
  echo "$0: a run did not end within 30 s" >&2
  exit 1
}

# measure_pace MODE PLATFORM: RUNS runs of the triangle in one program on PLATFORM, each press
# made once the last run is over. A run is the commits between two pauses of 400 ms or more,
# less the first one when the next comes 50 ms or more after it: a press through the
# accessibility bus shows the button pressed for 100 ms before it clicks. Appends to $work:
# MODE-commits (commits a run), MODE-interval (the median interval within each run), MODE-longest
# (its longest), MODE-late (intervals longer than 15 ms in each run) and MODE-length (first to
# last commit of a run).
measure_pace() {
  weston-debug timeline >"$work/$1.timeline" 2>/dev/null &
  timeline=$!
  start_program "$2"
  local before
  for _ in $(seq "$runs"); do
    before=$(grep -c core_commit_damage "$work/$1.timeline")
    /usr/bin/python3 "$press_button" scanfill button1 1 0 >/dev/null
    wait_for_quiet "$work/$1.timeline" "$before"
  done
  stop_program
  kill "$timeline"
  wait "$timeline" 2>/dev/null || true
  timeline=
  commit_times "$work/$1.timeline" | awk -v mode="$work/$1" '
    function flush(   i, n, first, middle, late) {
      if (count < 20) return  # the window being shown, not a run
      first = t[2] - t[1] >= 50 ? 2 : 1
      n = 0
      for (i = first + 1; i <= count; i++) gaps[++n] = t[i] - t[i - 1]
      # Insertion sort: a run has some 150 commits.
      for (i = 2; i <= n; i++) {
        v = gaps[i]
        for (j = i - 1; j >= 1 && gaps[j] > v; j--) gaps[j + 1] = gaps[j]
        gaps[j + 1] = v
      }
      middle = (gaps[int((n + 1) / 2)] + gaps[int(n / 2) + 1]) / 2
      late = 0
      for (i = 1; i <= n; i++) if (gaps[i] > 15) late++
      print count - first + 1 >>(mode "-commits")
      print middle >>(mode "-interval")
      print gaps[n] >>(mode "-longest")
      print late >>(mode "-late")
      print t[count] - t[first] >>(mode "-length")
    }
    count > 0 && $1 - t[count] >= 400 { flush(); count = 0 }
    { t[++count] = $1 }
    END { flush() }'
  local seen
  seen=$(wc -l <"$work/$1-commits" 2>/dev/null || echo 0)
  [ "$seen" -eq "$runs" ] || {
    echo "$0: $1: $seen runs seen in weston's timeline, not $runs" >&2
    exit 1
  }
}

# crispness MODE PLATFORM: at scale 2, one run; then whether the picture is exact, and how many
# pixels of the screenshot blend red with white, in $work/MODE-exact and $work/MODE-blends.
crispness() {
  start_program "$2"
  /usr/bin/python3 "$press_button" scanfill button1 1 0 >/dev/null
  sleep 3
  screenshot "$work/$1-shot"
  stop_program
  local x y
  if read -r x y < <("$shotprobe" area "$work/$1-shot" 648 392 2 2>/dev/null) &&
    "$shotprobe" runs "$work/$1-shot" "$x" "$y" 648 392 2 >"$work/$1-runs" &&
    is_complete "$work/$1-runs" 2>/dev/null; then
    echo yes >"$work/$1-exact"
  else
    echo no >"$work/$1-exact"
  fi
  "$shotprobe" blends "$work/$1-shot" >"$work/$1-blends"
}

start_weston "$work" 1 xwayland || { echo "$0: weston did not start" >&2; exit 1; }
export DISPLAY=$weston_x
measure_pace wayland wayland
measure_pace xwayland xcb
stop_weston

start_weston "$work" 2 xwayland || { echo "$0: weston did not start at scale 2" >&2; exit 1; }
export DISPLAY=$weston_x
crispness wayland-2 wayland
crispness xwayland-2 xcb
stop_weston

# row TITLE FILE DECIMALS UNIT: the median, minimum and maximum of both, one cell each.
row() {
  local cells=() mode
  for mode in wayland xwayland; do
    cells+=("$(median "$work/$mode-$2" "$3")$4 ($(minimum "$work/$mode-$2" "$3")-$(maximum "$work/$mode-$2" "$3"))")
  done
  echo "| $1 | ${cells[0]} | ${cells[1]} |"
}

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "Measured $(date -u +%F) on $cpu, $(nproc) cores, Linux $(uname -r), $(weston --version)."
echo
echo "| Measure (bench/wayland_pace.sh, $runs runs; median, min-max over runs) | Native Wayland | XWayland |"
echo "|---|---|---|"
row "Commits of the window in a run of the triangle (149 spans)" commits 0 ""
row "Interval between commits within a run (each run's median)" interval 2 " ms"
row "Longest interval between commits within a run" longest 1 " ms"
row "Intervals over 15 ms in a run" late 0 ""
row "First commit to last in a run (149 pauses of 10 ms: 1490 ms)" length 1 " ms"
echo "| At output scale 2: the finished picture exact, each pixel a 2 x 2 block | $(cat "$work/wayland-2-exact") | $(cat "$work/xwayland-2-exact") |"
echo "| At output scale 2: pixels blending red with white | $(cat "$work/wayland-2-blends") | $(cat "$work/xwayland-2-blends") |"
