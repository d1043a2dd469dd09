#!/bin/bash
# End-to-end test of the real program in a real X server with a real window manager: starts its
# own Xvfb and openbox, runs the program on the example triangle, presses its button through the
# X server (mouse and keyboard) and reads what the screen shows while the fill runs and after
# it. The same scenarios run for both ports: the Linux program as it is, the Windows program
# under Wine, in a Wine session of its own started on the same X server.
#
# usage: e2e_test.sh SCANFILL XPROBE                                (the Linux program)
#        e2e_test.sh SCANFILL_EXE XPROBE WINEPREFIX WINPROBE_EXE    (the Windows one)
#        (KEEP=1 keeps the snapshots and logs)
# XPROBE is the probe (tests/e2e/CMakeLists.txt), which the Linux build and the Windows build
# each make. WINEPREFIX is made if it does not exist.
# WINPROBE_EXE clicks the button from another Windows program and reads the window's status line
# (tests/e2e/winprobe.cpp).
# Exit status: 0 passed, 1 failed, 77 skipped (a tool or the probe missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL XPROBE [WINEPREFIX WINPROBE_EXE]" 2 4
scanfill=$(realpath "$1")
wine=$([ $# -eq 4 ] && echo yes)
need_tools Xvfb openbox xdotool xprop
[ -n "$wine" ] && need_tools wine wineserver
need_probe "$2"
probe=$(realpath "$2")
if [ -n "$wine" ]; then
  prefix=$(realpath -m "$3")
  winprobe=$(realpath "$4")
  session=$(dirname "$0")/../../tools/wine-session.sh
fi

source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/triangle.sh"
source "$(dirname "$0")/form1.sh"
source "$(dirname "$0")/../../tools/wine-env.sh"
open_work

at_exit stop_x
start_xvfb "$work" || fail "no X server could be started: $(cat "$work/xvfb.log")"
start_openbox "$work" || fail "openbox did not start: $(cat "$work/openbox.log")"
if [ -n "$wine" ]; then
  # Windows programs see the display their Wine session started on, so the session starts here.
  at_exit "$session" stop "$prefix"
  "$session" start "$prefix" || fail "the Wine session did not start: $(tail -n 5 "$prefix.log")"
  wine_environment "$prefix"
  launcher=(wine)
else
  use_x_for_qt
  launcher=()
fi

# --- The program, its window and its picture ---------------------------------------------------

# start_program DIR: runs the program in DIR, its output in files there; sets program (its pid;
# wine becomes the Windows process) and window (its X window id).
start_program() {
  (cd "$1" && exec "${launcher[@]}" "$scanfill" </dev/null >"$1/stdout" 2>"$1/stderr") &
  program=$!
  programs+=("$program")
  local width height
  read -r window _ _ width height < <("$probe" find Form1 "$program" 20000) ||
    fail "no viewable window titled Form1 within 20 s"
  [ "$width"x"$height" = 840x446 ] || fail "client area is ${width}x$height, not 840x446"
}

# The strip below the drawing area, which holds the status line. With nothing to say, it shows
# the form's face alone, every row one run of one colour across the whole strip.
strip_is_blank() {
  "$probe" runs "$window" "$form_x" $((form_y + 412)) 840 30 | awk '
    NR == 1 { colour = $4 }
    $2 != 0 || $3 != 839 || $4 != colour { bad++ }
    END { exit !(bad == 0 && NR == 30) }'
}

# read_status: sets status to what the status line says (the Windows program only: another
# Windows program reads it).
read_status() {
  (cd "$work" && wine "$winprobe" status Form1 status.txt >winprobe.log 2>&1) ||
    fail "the status line could not be read: $(cat "$work/winprobe.log")"
  status=$(cat "$work/status.txt")
}

# expect_status_from_press: presses the button and waits for the run's diagnostic on standard
# error (each data file here gives one); the program writes each there first and then adds it
# to the status line, so once the strip below the drawing area shows something, the status line
# says the same words, the program's name aside. Sets said to those words.
expect_status_from_press() {
  local before
  before=$(grep -c '^scanfill:' "$run_dir/stderr")
  click_button
  for _ in $(seq 400); do
    [ "$(grep -c '^scanfill:' "$run_dir/stderr")" -gt "$before" ] && break
    sleep 0.05
  done
  said=$(tr -d '\r' <"$run_dir/stderr" | grep '^scanfill:' | tail -n +$((before + 1)) |
    sed 's/^scanfill: //' | awk '{ printf "%s%s", (NR > 1 ? "; " : ""), $0 }')
  [ -n "$said" ] || fail "the press wrote nothing on standard error within 20 s"
  for _ in $(seq 200); do
    strip_is_blank || break
    sleep 0.05
  done
  strip_is_blank && fail "the status line shows nothing, though standard error says: $said"
  if [ -n "$wine" ]; then
    read_status
    [ "$status" = "$said" ] || fail "the status line says '$status', not '$said'"
  fi
}

# expect_exit CODE MS [SINCE]: the program ends with exit status CODE within MS milliseconds of
# now, or of SINCE (a time from now_ms).
expect_exit() {
  local start=${3:-$(now_ms)} status
  while kill -0 "$program" 2>/dev/null; do
    [ $(($(now_ms) - start)) -gt "$2" ] && fail "the program is still running $2 ms later"
    sleep 0.002
  done
  wait "$program"
  status=$?
  [ "$status" -eq "$1" ] || fail "the program exited with $status, not $1"
}

# press_keys KEY...: activates the window and, once it holds the keyboard focus, presses the
# keys. The window manager makes the window active at once but gives it the focus only when the
# program takes it (Wine does so in its own time): a key pressed before then reaches neither.
press_keys() {
  xdotool windowactivate --sync "$window"
  for _ in $(seq 250); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.02
  done
  xdotool key --clearmodifiers "$@"
}

# send_bm_click: clicks the button from another Windows program with BM_CLICK.
send_bm_click() {
  wine "$winprobe" click Form1 button1 >"$work/winprobe.log" 2>&1 ||
    fail "BM_CLICK could not be sent: $(cat "$work/winprobe.log")"
}

# bm_click: clicks the button with BM_CLICK while a run of the triangle is under way.
bm_click() {
  send_bm_click
  snapshot "$work/clicked"
  is_partial "$work/clicked" >/dev/null || fail "the run was over before BM_CLICK was handled"
}

# --- The scenarios -----------------------------------------------------------------------------

run_dir=$work/run
mkdir "$run_dir"
printf '%s\n' "$triangle" >"$run_dir/data.txt"
start_program "$run_dir"

snapshot "$work/start"
grep -q ff0000 "$work/start" && fail "the drawing area shows red before any press"
pass "the window is viewable with an 840x446 client area and no red in the drawing area"

"$probe" click "$window" $((672 + 104 + 8)) "$button_y"
# Once the program has taken a later press, it has handled the click, and a run the click began
# would be over, leaving its picture.
settle
snapshot "$work/beside"
grep -q ff0000 "$work/beside" && fail "a click beside the button started a fill"
pass "a click beside the button starts nothing"

# Half-way: once row 100 is on the screen, the screen holds exactly the spans so far. Wine shows
# a window's drawing in bursts unless the program reads its messages, so under Wine this also
# checks that each span reaches the screen on its own.
click_button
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
strip_is_blank || fail "after a clean run the strip below the drawing area is not blank"
if [ -n "$wine" ]; then
  read_status
  [ -n "$status" ] && fail "after a clean run the status line says '$status'"
fi
pass "after a clean run the status line is empty and the strip below the area blank"

# Iconify and restore: the window's contents are gone from the server and are painted again
# from the kept picture.
xdotool windowminimize --sync "$window"
"$probe" waitmap "$window" hidden 5000 || fail "the window did not iconify"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
"$probe" waitmap "$window" viewable 5000 || fail "the window did not come back"
wait_pixel "$(span_left 120)" 120 ff0000 5000 || fail "the picture was not repainted on restore"
snapshot "$work/restored"
is_complete "$work/restored" || fail "after restore the picture is wrong (above)"
pass "iconify and restore keep the picture"

# The keyboard: the button, first in the tab order, has the focus, and Tab keeps it there since
# the drawing area is no tab stop; space then clicks it.
press_keys Tab space
wait_pixel 150 50 ffffff 5000 || fail "Tab and space on the button did not start a run"
wait_pixel 150 50 ff0000 10000 || fail "the run started from the keyboard did not end"
pass "Tab keeps the focus on the button and space clicks it"

# press_during_a_run ROW CLICK HOW: presses the button, and once the run has reached ROW asks
# for one more run with the command CLICK (HOW says how); the first run goes on to its end,
# then one more follows.
press_during_a_run() {
  local start_ms
  start_ms=$(now_ms)
  click_button
  wait_pixel 150 50 ffffff 5000 || fail "the first press did not clear the area"
  wait_pixel "$(span_left "$1")" "$1" ff0000 5000 || fail "the first run did not reach row $1"
  "$2"
  expect_one_more_run "$start_ms" "$3"
}

# A second press during a run, with the mouse.
press_during_a_run 100 click_button "a press"

# The same with a click from another program, which reaches the button at once and waits in the
# program itself. (On Linux no other program can click a Qt button; the widget tests click it
# from the program itself instead.)
# Asked early in the run, so that the click reaches the button before the run ends however long
# starting another Windows program takes.
[ -n "$wine" ] && press_during_a_run 52 bm_click "BM_CLICK from another program"

# No data file: the press clears the area, exactly the drawing area's 648x392 pixels at (16,16),
# and says why on standard error.
rm "$run_dir/data.txt"
click_button
for _ in $(seq 100); do
  grep -q '^scanfill: cannot open data.txt' "$run_dir/stderr" && break
  sleep 0.05
done
line=$(tr -d '\r' <"$run_dir/stderr" | grep '^scanfill:')
# The line names the folder the program ran in; under Wine that is the same folder on drive Z:,
# which stands for the root directory, with backslashes.
folder=$(realpath "$run_dir")
[ -n "$wine" ] && folder="Z:${folder//\//\\}"
[ "$line" = "scanfill: cannot open data.txt in $folder: No such file or directory" ] ||
  fail "standard error holds '$line', not the line saying data.txt cannot be opened in $folder"
snapshot "$work/missing"
[ -s "$work/missing" ] && fail "without data.txt the area is not white: $(head -n 5 "$work/missing")"
# One pixel around the area is the form's face, not white.
"$probe" runs "$window" $((area_x - 1)) $((area_y - 1)) $((area_w + 2)) $((area_h + 2)) |
  awk -v w=$((area_w + 1)) -v h=$((area_h + 1)) '
    ($1 == 0 || $1 == h) && $2 == 0 && $3 == w { edge++; next }
    $1 > 0 && $1 < h && (($2 == 0 && $3 == 0) || ($2 == w && $3 == w)) { side++; next }
    { bad++ }
    END { exit !(bad == 0 && edge == 2 && side == 2 * (h - 1)) }' ||
  fail "the white drawing area is not exactly 648x392 at (16,16)"
pass "without data.txt the area at (16,16), 648x392, turns white and standard error says why"

# The status line says what standard error says, for each kind of problem with the data file.
expect_status_from_press
[ "$said" = "cannot open data.txt in $folder: No such file or directory" ] ||
  fail "the status line says '$said'"
pass "without data.txt the status line says: $said"
printf '1 2 3 x\n' >"$run_dir/data.txt"
expect_status_from_press
case "$said" in *"reading stopped"*'"x"'*) ;; *) fail "the status line says '$said'" ;; esac
pass "with text that is not a number the status line says: $said"
printf '10 20 30 40\n' >"$run_dir/data.txt"
expect_status_from_press
case "$said" in *"1 edge lists its upper endpoint first"*) ;; *) fail "the status line says '$said'" ;; esac
pass "with an edge upper endpoint first the status line says: $said"
if [ -n "$wine" ]; then
  # Another program holds data.txt open and shares it with nobody: it cannot be opened.
  printf '%s\n' "$triangle" >"$run_dir/data.txt"
  (cd "$run_dir" && exec wine "$winprobe" lock data.txt held >"$work/lock.log" 2>&1) &
  locker=$!
  for _ in $(seq 400); do
    [ -e "$run_dir/held" ] && break
    kill -0 "$locker" 2>/dev/null || break
    sleep 0.05
  done
  [ -e "$run_dir/held" ] || fail "data.txt could not be locked: $(cat "$work/lock.log")"
  expect_status_from_press
  rm "$run_dir/held"
  wait "$locker" || fail "data.txt could not be locked: $(cat "$work/lock.log")"
  [ "$said" = "cannot open data.txt in $folder: Permission denied" ] ||
    fail "the status line says '$said'"
  pass "with data.txt held by another program the status line says: $said"
fi

# Closing during a run ends the run at once and the program with it: it exits with 0, the click
# it was holding (under Wine) dropped. The window is gone from the screen by the time a probe
# could look again, so what it would have drawn after the request cannot be seen; a run that went
# on shows as a late exit instead, since the program ends only once the run has. This run is of a
# tall triangle, apex (300,10), whose spans fill rows 11 to 389, and the outline comes last: a
# run that went on would still draw each span the screen did not yet show when it was last
# looked at, with a pause of at least 10 ms after each, seconds in all. The program must end
# within half that time of the look; ending the run at once, it does, however loaded the machine.
tall='100 390 300 10
500 390 300 10'
printf '%s\n' "$tall" >"$run_dir/data.txt"
click_button
wait_pixel 300 60 ff0000 5000 || fail "the run to be closed did not reach row 60"
# Meanwhile the window answers the window manager's pings, each within a pause or two. A window
# that did not answer until the run was over would keep a ping waiting for seconds; the bound,
# a quarter of a second, is far from both, so that a loaded machine does not reach it.
read -r slowest _ < <("$probe" pings "$window" 300) || fail "a ping went unanswered during a run"
awk -v v="$slowest" 'BEGIN { exit !(v <= 250) }' ||
  fail "a ping took $slowest ms to be answered during a run"
pass "during a run the window answered pings, the slowest in $slowest ms"
[ -n "$wine" ] && send_bm_click
seen_ms=$(now_ms)
snapshot "$work/closing"
grep -q '^10 ' "$work/closing" && fail "the run was over before the window was closed"
rows=$(wc -l <"$work/closing")
"$probe" close "$window"
request_ms=$(now_ms)
expect_exit 0 $(((379 - rows) * 10 / 2)) "$seen_ms"
pass "closing during a run (row $((10 + rows)) of 389 on the screen) exits with 0" \
  "$(($(now_ms) - request_ms)) ms after the request at most"

# Closing before any run with the window manager's own key binding, as a person would.
fresh_dir=$work/fresh
mkdir "$fresh_dir"
start_program "$fresh_dir"
press_keys alt+F4
expect_exit 0 10000
pass "closing with Alt+F4 before any run exits with 0"
