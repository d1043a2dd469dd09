#!/bin/bash
# tools/headless-run.sh, which run.sh runs without a display: on the example triangle the
# picture it saves shows the whole fill with its outline, so it waited until the run was over;
# on a data file with nothing to fill it saves the drawing area cleared to white; and
# both times the program and the virtual X server have ended when it returns.
#
# usage: headless_run_test.sh SCANFILL
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL" 1
scanfill=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
need_tools Xvfb xdotool import convert
source "$source_dir/tests/e2e/triangle.sh"

open_work
keep_going

# The drawing area's place in the window, as the end-to-end tests know it.
area="648x392+16+16"

# runs PICTURE: the drawing area of a saved picture as "xprobe runs" prints a screen, one line
# "ROW X0 X1 COLOUR" per run of non-white pixels.
runs() {
  convert "$1" -crop "$area" +repage -depth 8 txt:- | awk -F'[,: ]+' '
    /^#/ { next }
    { colour = tolower(substr($0, index($0, "#") + 1, 6)) }
    $2 != row || $1 != end + 1 || colour != runColour {
      flush()
      row = $2; start = $1; runColour = colour
    }
    { end = $1 }
    END { flush() }
    function flush() {
      if (runColour != "" && runColour != "ffffff") print row, start, end, runColour
    }'
}

# headless DIR DATA: runs headless-run.sh in DIR on DATA; its status, output and error in
# $status, $out and $err, and the display it used in $display.
headless() {
  mkdir -p "$1"
  printf '%s' "$2" >"$1/data.txt"
  (cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY "$source_dir/tools/headless-run.sh" \
    "$scanfill" "$1/window.png" </dev/null >"$1/out" 2>"$1/err")
  status=$?
  out=$(cat "$1/out")
  err=$(cat "$1/err")
  display=$(sed -n 's/.*on the virtual display \(:[0-9]*\).*/\1/p' "$1/err")
}

# Nothing the run started may be left: no process working in DIR, no server on the display.
check_ended() {
  local pid
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/cwd" 2>/dev/null)" = "$1" ] &&
      fail "$2: process ${pid#/proc/} is still running: $(tr '\0' ' ' <"$pid/cmdline")"
  done
  [ -n "$display" ] || { fail "$2: no display named in: $err"; return; }
  [ -e "/tmp/.X11-unix/X${display#:}" ] && fail "$2: the virtual X server on $display still runs"
}

headless "$work/triangle" "$triangle"
[ "$status" -eq 0 ] || fail "triangle: exit status $status: $err"
[ "$out" = "$work/triangle/window.png" ] || fail "triangle: it named '$out' instead of the picture"
if [ -f "$work/triangle/window.png" ]; then
  runs "$work/triangle/window.png" >"$work/triangle/runs"
  is_complete "$work/triangle/runs" ||
    fail "triangle: the picture is not the whole fill and its outline"
else
  fail "triangle: no picture saved"
fi
check_ended "$work/triangle" triangle

headless "$work/nothing" ""
[ "$status" -eq 0 ] || fail "nothing to fill: exit status $status: $err"
if [ -f "$work/nothing/window.png" ]; then
  # The press clears the area, grey until then, to white.
  [ -z "$(runs "$work/nothing/window.png")" ] ||
    fail "nothing to fill: the drawing area is not all white"
else
  fail "nothing to fill: no picture saved"
fi
check_ended "$work/nothing" "nothing to fill"

end_test "headless-run.sh saves the finished picture and ends"
