#!/bin/bash
# End-to-end test of the real program in a real X server with a real window manager: starts its
# own Xvfb and openbox, runs scanfill on a triangle, presses the button through the X server and
# reads what the screen shows while the fill runs and after it.
#
# usage: e2e_test.sh SCANFILL XPROBE        (KEEP=1 keeps the snapshots and logs)
# Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, openbox, xdotool or xprop missing).
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SCANFILL XPROBE" >&2
  exit 2
fi
scanfill=$(realpath "$1")
probe=$(realpath "$2")
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/triangle.sh"
work=$(mktemp -d)
programs=()
cleanup() {
  for pid in "${programs[@]}"; do kill "$pid" 2>/dev/null; done
  stop_x
  # KEEP=1 keeps the snapshots and logs for a look after a failure.
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}
pass() { echo "ok - $*"; }

start_xvfb "$work" || fail "no X server could be started: $(cat "$work/xvfb.log")"
start_openbox "$work" || fail "openbox did not start: $(cat "$work/openbox.log")"
use_x_for_qt

# --- The program, its window and its picture ---------------------------------------------------

# Client coordinates of the drawing area and of the button's middle, where a person clicks.
area_x=16 area_y=16 area_w=648 area_h=392
button_x=$((672 + 104 / 2)) button_y=$((48 + 32 / 2))

# start_program DIR: runs scanfill in DIR; sets program (its pid) and window (its X window id).
start_program() {
  (cd "$1" && exec "$scanfill" </dev/null >"$1/stdout" 2>"$1/stderr") &
  program=$!
  programs+=("$program")
  local width height
  read -r window _ _ width height < <("$probe" find Form1 "$program" 10000) ||
    fail "no viewable window titled Form1 within 10 s"
  [ "$width"x"$height" = 840x446 ] || fail "client area is ${width}x$height, not 840x446"
}

# Pixel colour checks and the snapshot of the drawing area, in drawing-area coordinates.
wait_pixel() { "$probe" wait "$window" $((area_x + $1)) $((area_y + $2)) "$3" "$4" >/dev/null; }
snapshot() { "$probe" runs "$window" "$area_x" "$area_y" "$area_w" "$area_h" >"$1"; }
click_button() { "$probe" click "$window" "$button_x" "$button_y"; }

# expect_exit CODE: the program ends within 10 s with exit status CODE.
expect_exit() {
  for _ in $(seq 200); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$program" 2>/dev/null && fail "the program is still running 10 s after being closed"
  wait "$program"
  local status=$?
  [ "$status" -eq "$1" ] || fail "the program exited with $status, not $1"
}

# --- The scenarios -----------------------------------------------------------------------------

run_dir=$work/run
mkdir "$run_dir"
printf '%s\n' "$triangle" >"$run_dir/data.txt"
start_program "$run_dir"

snapshot "$work/start"
grep -q ff0000 "$work/start" && fail "the drawing area shows red before any press"
pass "the window is viewable with an 840x446 client area and a blank drawing area"

# A press just beside the button does nothing.
"$probe" click "$window" $((672 + 104 + 8)) "$button_y"
sleep 0.5
snapshot "$work/beside"
grep -q ff0000 "$work/beside" && fail "a click beside the button started a fill"
pass "a click beside the button starts nothing"

# Half-way: once row 100 is on the screen, the screen holds exactly the spans so far.
xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
wait_pixel "$(span_left 100)" 100 ff0000 10000 || fail "row 100 was not filled within 10 s"
snapshot "$work/half"
rows=$(is_partial "$work/half") || {
  show_partial_diff "$work/half"
  fail "half-way the picture is not the first spans alone (above: < expected, > on the screen)"
}
if [ "$rows" -lt 50 ] || [ "$rows" -ge 149 ]; then
  fail "the half-way snapshot has $rows rows filled, not 50..148"
fi
pass "half-way the screen shows rows 51..$((50 + rows)) exactly, white below, no outline"

wait_pixel 150 50 ff0000 10000 || fail "the outline's apex did not appear within 10 s"
snapshot "$work/end"
is_complete "$work/end" || fail "the finished picture is wrong (above)"
pass "the finished picture is the triangle's fill and outline, white elsewhere, row 200 empty"

# Iconify and restore: the window is unmapped, so its contents are gone from the server and the
# program has to paint the picture again.
xdotool windowminimize --sync "$window"
"$probe" waitmap "$window" hidden 5000 || fail "the window did not iconify"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
"$probe" waitmap "$window" viewable 5000 || fail "the window did not come back"
wait_pixel "$(span_left 120)" 120 ff0000 5000 || fail "the picture was not repainted on restore"
snapshot "$work/restored"
is_complete "$work/restored" || fail "after restore the picture is wrong (above)"
pass "iconify and restore keep the picture"

# A second press during a run: the first run goes on to its end, then a second one clears the
# area and fills it again. Snapshots show the fill growing, then starting again from fewer rows.
start_ns=$(date +%s%N)
click_button
wait_pixel 150 50 ffffff 5000 || fail "the first press did not clear the area"
wait_pixel "$(span_left 100)" 100 ff0000 5000 || fail "the first run did not reach row 100"
click_button
most=0 refilled=0
for _ in $(seq 400); do
  snapshot "$work/again"
  if rows=$(is_partial "$work/again"); then
    [ "$rows" -lt $((most - 10)) ] && refilled=1
    [ "$rows" -gt "$most" ] && most=$rows
  elif is_complete "$work/again" 2>/dev/null; then
    [ "$refilled" = 1 ] && break
  else
    show_partial_diff "$work/again"
    fail "during the runs the screen showed neither the first spans nor the whole picture"
  fi
  sleep 0.02
done
elapsed_ms=$((($(date +%s%N) - start_ns) / 1000000))
[ "$refilled" = 1 ] || fail "no second run: the fill never started again after the first"
is_complete "$work/again" || fail "the second run did not end in the complete picture"
# Two runs of 149 spans pause at least 2 x 149 x 10 ms.
[ "$elapsed_ms" -ge 2980 ] || fail "two runs took $elapsed_ms ms, less than 2 x 1490 ms"
sleep 0.5
snapshot "$work/after"
is_complete "$work/after" 2>/dev/null || fail "a third run started after the two presses"
pass "a press during a run gives one more complete run ($elapsed_ms ms for both)"

# No data file: the press clears the area and says why on standard error.
rm "$run_dir/data.txt"
click_button
for _ in $(seq 100); do
  grep -q '^scanfill: cannot open data.txt: ' "$run_dir/stderr" && break
  sleep 0.05
done
grep -q '^scanfill: cannot open data.txt: ' "$run_dir/stderr" ||
  fail "no 'scanfill: cannot open data.txt: ...' line on standard error: $(cat "$run_dir/stderr")"
snapshot "$work/missing"
[ -s "$work/missing" ] && fail "without data.txt the area is not white: $(head -n 5 "$work/missing")"
pass "without data.txt the area turns white and standard error says why"

# Closing through the window manager, after runs: the window manager asks the program to close.
"$probe" close "$window"
expect_exit 0
pass "closing through the window manager after a run exits with 0"

# Closing before any run, with the window manager's own key binding, as a person would.
fresh_dir=$work/fresh
mkdir "$fresh_dir"
start_program "$fresh_dir"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_exit 0
pass "closing with Alt+F4 before any run exits with 0"
