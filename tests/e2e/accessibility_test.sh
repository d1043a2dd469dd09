#!/bin/bash
# End-to-end test of presses through the accessibility bus, the way a screen reader presses a
# button: the program runs in its own X server and its own session bus with the accessibility
# bus, a run is started with the mouse, and two presses of button1 come through the bus a second
# apart while it goes on. Each must give exactly one more complete run, one after another.
#
# usage: accessibility_test.sh SCANFILL XPROBE   (KEEP=1 keeps the scratch directory)
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL XPROBE" 2
source "$(dirname "$0")/accessibility_bus.sh"
need_tools Xvfb xprop
missing=$(accessibility_missing)
[ -z "$missing" ] || { echo "skipped: $missing is not installed"; exit 77; }

# The rest runs inside a session bus of its own.
in_session_bus "$0" "$@"
scanfill=$(realpath "$1")
probe=$(realpath "$2")

source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/form1.sh"
open_work

at_exit stop_x
start_xvfb "$work" || fail "no X server could be started: $(cat "$work/xvfb.log")"
use_x_for_qt
at_exit stop_accessibility_bus
start_accessibility_bus "$work"

# A rectangle 360 rows high: rows 0 to 359 each draw one span, so a run takes 3.6 s.
printf '10 360 10 0\n300 360 300 0\n' >"$work/data.txt"
(cd "$work" && exec "$scanfill" </dev/null >"$work/stdout" 2>"$work/stderr") &
program=$!
read -r window _ < <("$probe" find Form1 "$program" 20000) ||
  fail "no viewable window titled Form1 within 20 s"

# Row 300 is white from a run's clear until that run fills it, and red from then until the next
# run's clear: each run shows there as one change to white and one back to red.
row_300() { "$probe" runs "$window" $((area_x + 100)) $((area_y + 300)) 1 1 | cut -d ' ' -f 4; }

# Watched until the third run has filled it, however long a loaded machine makes the runs (at
# most a minute). A fourth run would begin as soon as the third ends, ahead of any newer input,
# and clear it before the program takes a press made then.
click_button
/usr/bin/python3 "$press_button" scanfill button1 2 1 >"$work/press.log" 2>&1 &
presser=$!
changes=() last= runs=0
start_ms=$(now_ms)
while [ $(($(now_ms) - start_ms)) -lt 60000 ]; do
  colour=$(row_300)
  colour=${colour:-ffffff}
  if [ "$colour" != "$last" ]; then
    changes+=("$colour")
    last=$colour
    [ "$colour" = ff0000 ] && runs=$((runs + 1))
  fi
  [ "$runs" -eq 3 ] && break
  sleep 0.02
done
wait "$presser" || fail "the presses could not be made: $(cat "$work/press.log")"
settle $((area_x + 100)) $((area_y + 300)) 1 1
[ "$(grep -c pressed "$work/press.log")" = 2 ] || fail "not both presses were made"
# Before the first clear the area shows the form's face, not white.
seen=$(printf '%s\n' "${changes[@]}" | grep -E '^(ffffff|ff0000)$' | tr '\n' ' ')
[ "$seen" = "ffffff ff0000 ffffff ff0000 ffffff ff0000 " ] ||
  fail "row 300 changed as '$seen', not as three runs one after another"
[ "$settled" = same ] || fail "a fourth run followed the three"
pass "two presses through the accessibility bus during a run give two more complete runs"
