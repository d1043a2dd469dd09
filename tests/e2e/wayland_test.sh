#!/bin/bash
# End-to-end test of the program under Wayland, in weston's headless compositor: started the
# way a desktop starts it, with both WAYLAND_DISPLAY and DISPLAY (weston's XWayland) there, it
# shows its window natively, not through XWayland; button1 pressed through the accessibility
# bus (a headless compositor has no seat, so no pointer or keyboard to press with) runs the
# example triangle, every screenshot taken meanwhile shows the first spans of the run alone, and
# the last shows the whole picture exactly. At an output scale of 2 the picture is the same,
# every picture pixel a crisp 2 x 2 block of screen pixels.
#
# Weston tells no client where another's window is, and places a new window where it likes,
# under a title bar Qt draws itself; so the drawing area is found in each screenshot by its
# content (shotprobe area): the one rectangle of 648 x 392 pixels, times the scale, of pure
# white and red, framed by other colours.
#
# usage: wayland_test.sh SCANFILL SHOTPROBE   (KEEP=1 keeps the screenshots and logs)
# Exit status: 0 passed, 1 failed (also when weston is installed but cannot run), 77 skipped (a
# tool missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL SHOTPROBE" 2
source "$(dirname "$0")/accessibility_bus.sh"
need_tools weston weston-debug weston-screenshooter Xwayland xwininfo convert
missing=$(accessibility_missing)
[ -z "$missing" ] || { echo "skipped: $missing is not installed"; exit 77; }

# The rest runs inside a session bus of its own.
in_session_bus "$0" "$@"
scanfill=$(realpath "$1")
shotprobe=$(realpath "$2")

source "$(dirname "$0")/weston.sh"
source "$(dirname "$0")/triangle.sh"
open_work
at_exit stop_weston

at_exit stop_accessibility_bus
start_accessibility_bus "$work"
unset QT_QPA_PLATFORM DISPLAY
printf '%s\n' "$triangle" >"$work/data.txt"

# run_triangle OUTPUT_SCALE: starts the program, presses button1 once it is on the bus, and takes
# screenshots until the drawing area shows the whole picture, each showing the first spans of
# the run alone until then; the last is $work/shot-OUTPUT_SCALE(.png). Sets area_x and area_y, and
# partial to how many screenshots showed the run under way.
run_triangle() {
  local output=$1 shot=$work/shot-$1 rows most=-1
  partial=0
  # shotprobe reads the area back in picture pixels, so the pictures are compared unenlarged.
  local scale=1
  (cd "$work" && exec "$scanfill" </dev/null >"$work/stdout-$output" 2>"$work/stderr-$output") &
  program=$!
  /usr/bin/python3 "$press_button" scanfill button1 1 0 >"$work/press-$output.log" 2>&1 ||
    fail "button1 could not be pressed: $(cat "$work/press-$output.log" "$work/stderr-$output")"
  for _ in $(seq 60); do
    screenshot "$shot" || fail "no screenshot could be taken"
    if read -r area_x area_y < <("$shotprobe" area "$shot" 648 392 "$output" 2>/dev/null); then
      "$shotprobe" runs "$shot" "$area_x" "$area_y" 648 392 "$output" >"$shot.runs"
      is_complete "$shot.runs" 2>/dev/null && return 0
      rows=$(is_partial "$shot.runs") || {
        show_partial_diff "$shot.runs"
        fail "at scale $output the screen showed neither the first spans nor the whole picture" \
          "(above: < expected, > on the screen)"
      }
      [ "$rows" -lt "$most" ] && fail "at scale $output the fill went back from $most rows to $rows"
      most=$rows
      partial=$((partial + 1))
    fi
    kill -0 "$program" 2>/dev/null || fail "the program ended: $(cat "$work/stderr-$output")"
    sleep 0.1
  done
  [ -f "$shot.runs" ] && is_complete "$shot.runs"
  fail "at scale $output the whole picture did not appear within the screenshots' time"
}

stop_program() {
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  program=
}

# --- Scale 1, with XWayland there too ---------------------------------------------------------

start_weston "$work" 1 xwayland ||
  fail "weston did not start: $(cat "$work/weston-1.out" "$work/weston-1.log")"
export DISPLAY=$weston_x
run_triangle 1
pass "pressed through the accessibility bus, the area at ($area_x,$area_y) showed the first" \
  "spans alone ($partial screenshots), then the whole picture"
# A window shown through XWayland would be an X window titled Form1.
x_windows=$(xwininfo -root -tree 2>&1) || fail "XWayland did not answer: $x_windows"
grep -q '"Form1"' <<<"$x_windows" && fail "the window was shown through XWayland"
pass "with WAYLAND_DISPLAY and DISPLAY both there, the window is a native Wayland window"
stop_program
stop_weston
unset DISPLAY

# --- Scale 2 -----------------------------------------------------------------------------------

start_weston "$work" 2 ||
  fail "weston did not start at scale 2: $(cat "$work/weston-2.out" "$work/weston-2.log")"
run_triangle 2
pass "at scale 2 the area at ($area_x,$area_y) showed the first spans alone ($partial" \
  "screenshots), then the whole picture, each pixel a 2 x 2 block"
