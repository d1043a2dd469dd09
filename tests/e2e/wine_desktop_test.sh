#!/bin/bash
# End-to-end test of the Windows program in Wine's own desktop, where Wine rather than a window
# manager draws the window's frame and runs Windows' own loop for moving a window: a press held
# on the title bar during a run enters that loop inside one of the run's pauses. The run must
# go on once the press ends and finish with the right picture, and a click on the button made
# before the press must give exactly one more complete run after it, never one inside it.
#
# usage: wine_desktop_test.sh SCANFILL_EXE XPROBE WINEPREFIX WINPROBE_EXE   (KEEP=1 keeps logs)
# Exit status: 0 passed, 1 failed, 77 skipped (a tool or the probe missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL_EXE XPROBE WINEPREFIX WINPROBE_EXE" 4
need_tools Xvfb xprop wine wineserver winepath
need_probe "$2"
scanfill=$(realpath "$1")
probe=$(realpath "$2")
prefix=$(realpath -m "$3")
winprobe=$(realpath "$4")
session=$(dirname "$0")/../../tools/wine-session.sh

source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/triangle.sh"
source "$(dirname "$0")/form1.sh"
source "$(dirname "$0")/../../tools/wine-env.sh"
open_work

# No window manager: the desktop window is all the X server shows.
at_exit stop_x
start_xvfb "$work" || fail "no X server could be started: $(cat "$work/xvfb.log")"
at_exit "$session" stop "$prefix"
"$session" start "$prefix" || fail "the Wine session did not start: $(tail -n 5 "$prefix.log")"
wine_environment "$prefix"
desktop=(wine explorer /desktop=scanfill,1280x800)

# in_desktop PROGRAM ARG...: runs a Windows program in the desktop, where it sees the form.
in_desktop() {
  (cd "$work" && exec "${desktop[@]}" "$(winepath -w "$1")" "${@:2}" >>"$work/desktop.log" 2>&1)
}

run_dir=$work/run
mkdir "$run_dir"
printf '%s\n' "$triangle" >"$run_dir/data.txt"
(cd "$run_dir" && exec "${desktop[@]}" "$(winepath -w "$scanfill")" </dev/null \
  >"$run_dir/stdout" 2>"$run_dir/stderr") &
read -r window _ < <("$probe" find "scanfill - Wine desktop" "" 20000) ||
  fail "no Wine desktop window within 20 s"

# Where the form is in the desktop, and a point on its title bar.
for _ in $(seq 100); do
  rm -f "$work/where.txt"
  in_desktop "$winprobe" where Form1 where.txt
  for _ in $(seq 20); do [ -s "$work/where.txt" ] && break; sleep 0.05; done
  read -r client_x client_y width height title_x title_y <"$work/where.txt" 2>/dev/null && break
  sleep 0.1
done
[ -n "${title_y:-}" ] || fail "the form did not appear in the desktop: $(cat "$work/desktop.log")"
[ "$width"x"$height" = 840x446 ] || fail "client area is ${width}x$height, not 840x446"
set_form_origin "$client_x" "$client_y"
pass "the form is at ($client_x,$client_y) in Wine's desktop, its title bar at ($title_x,$title_y)"

# A run, a click on the button held while it goes on, then a press on the title bar held for
# half a second: Windows' move loop runs inside the pause, and the held click must come after
# the run, once, not out of turn inside that loop.
start_ms=$(now_ms)
click_button
wait_pixel 150 50 ffffff 5000 || fail "the press did not clear the area"
wait_pixel "$(span_left 60)" 60 ff0000 5000 || fail "the run did not reach row 60"
click_button
"$probe" press "$window" "$title_x" "$title_y" 500
snapshot "$work/pressed"
rows=$(is_partial "$work/pressed") || {
  show_partial_diff "$work/pressed"
  fail "after the title bar press the screen does not show the first spans of a run"
}
pass "after half a second on the title bar the run shows rows 51..$((50 + rows)), and goes on"
expect_one_more_run "$start_ms" "a click held during a title bar press"
