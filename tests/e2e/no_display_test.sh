#!/bin/bash
# The program started where no display answers: with neither WAYLAND_DISPLAY nor DISPLAY set,
# and with both naming servers that are not there (a socket a compositor left behind, an X
# display nobody serves, a path that does not exist). Each time it must say so in one line on
# standard error, naming both variables, and end at once with status 1, not with Qt's abort
# (status 134) and its lines about plugins. A platform the user named, in QT_QPA_PLATFORM or with
# -platform, is kept: offscreen then starts without a display.
#
# usage: no_display_test.sh SCANFILL
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL" 1
scanfill=$(realpath "$1")
open_work
keep_going

# A runtime directory of our own holding a Wayland socket whose compositor has ended: bound,
# then left behind when its process exited, so a connection to it is refused.
runtime=$work/runtime
mkdir -m 700 "$runtime"
/usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
  "$runtime/wayland-gone" || { echo "FAIL: no socket could be left behind"; exit 1; }
# An X display number with no server: neither its socket nor its lock file exists.
for n in $(seq 200 299); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
nowhere=":$n"

# expect_no_display CASE VARIABLE=VALUE...: the program, started with only these variables
# besides PATH and HOME, ends within 10 s with status 1 and one line on standard error that
# says no display answers and names what WAYLAND_DISPLAY and DISPLAY hold.
expect_no_display() {
  local name=$1 status out err wayland=unset x=unset
  shift
  local assignment
  for assignment in "$@"; do
    case "$assignment" in
      WAYLAND_DISPLAY=*) wayland=$assignment ;;
      DISPLAY=*) x=$assignment ;;
    esac
  done
  (cd "$work" && exec env -i PATH="$PATH" HOME="$HOME" "$@" timeout 10 "$scanfill" \
    </dev/null >"$work/out" 2>"$work/err")
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
  [ -z "$out" ] || fail "$name: standard output holds '$out'"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: standard error is not one line: $err"
  [[ "$err" == "scanfill: cannot show the window: neither Wayland ("*") nor X ("*") answers" ]] ||
    fail "$name: the line does not say that no display answers: $err"
  [ "$wayland" = unset ] && wayland="WAYLAND_DISPLAY not set"
  [ "$x" = unset ] && x="DISPLAY not set"
  [[ "$err" == *"Wayland ($wayland)"* ]] || fail "$name: the line does not say '$wayland': $err"
  [[ "$err" == *"X ($x)"* ]] || fail "$name: the line does not say '$x': $err"
}

expect_no_display "nothing set"
expect_no_display "a socket left behind, an X display nobody serves" \
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-gone DISPLAY="$nowhere"
expect_no_display "a Wayland path that does not exist, an X display nobody serves" \
  WAYLAND_DISPLAY="$work/no-such-socket" DISPLAY="$nowhere"
expect_no_display "a Wayland socket named without a runtime directory" \
  WAYLAND_DISPLAY=wayland-gone DISPLAY="$nowhere"
# What the variables hold comes from outside: a terminal's control sequence in DISPLAY is shown
# escaped, and reaches the terminal as plain text.
(cd "$work" && exec env -i PATH="$PATH" HOME="$HOME" DISPLAY=$'\e[2J:7\x9b' timeout 10 \
  "$scanfill" </dev/null >"$work/out" 2>"$work/err")
status=$?
[ "$status" -eq 1 ] || fail "DISPLAY with ESC: exit status $status, not 1"
[ "$(cat "$work/err")" = 'scanfill: cannot show the window: neither Wayland (WAYLAND_DISPLAY not set) nor X (DISPLAY=\x1b[2J:7\x9b) answers' ] ||
  fail "DISPLAY with ESC: the line is not escaped: $(od -c "$work/err" | head -n 5)"

# expect_started CASE ARGUMENT...: with nothing to show a window on but the platform the user
# named, the program is still running a second later and has said nothing.
expect_started() {
  local name=$1
  shift
  (cd "$work" && exec env -i PATH="$PATH" HOME="$HOME" XDG_RUNTIME_DIR="$runtime" "$@" \
    </dev/null >"$work/out" 2>"$work/err") &
  program=$!
  sleep 1
  if kill -0 "$program" 2>/dev/null; then
    kill "$program"
    wait "$program" 2>/dev/null
  else
    wait "$program"
    fail "$name: the program ended with status $?: $(cat "$work/err")"
  fi
  program=
  grep -q '^scanfill:' "$work/err" && fail "$name: the program said: $(cat "$work/err")"
}

expect_started "QT_QPA_PLATFORM=offscreen" QT_QPA_PLATFORM=offscreen "$scanfill"
expect_started "-platform offscreen" "$scanfill" -platform offscreen

end_test "without a display the program says so in one line and ends"
