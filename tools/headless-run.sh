#!/usr/bin/env bash
# Shows what the window does on a machine without a display: starts the program in a virtual X
# server of its own (Xvfb), in the current directory, so that it reads data.txt there; presses
# button1 once; waits until the fill is over; saves a picture of the window as PNG; and ends the
# program and the server. Progress and the program's own messages go to standard error, the
# picture's path to standard output. run.sh runs it when there is no display.
#
# usage: tools/headless-run.sh SCANFILL PICTURE.png
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SCANFILL PICTURE.png" >&2
  exit 2
fi
scanfill=$(realpath "$1")
picture=$(realpath -m "$2")
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 1; }
done

say() { echo "headless-run.sh: $*" >&2; }

work=$(mktemp -d)
server=
program=
stop() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT

# Xvfb picks a free display number itself and writes it to the pipe once it takes clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
if ! read -r -t 20 number <"$work/display" || [ -z "$number" ]; then
  say "the virtual X server did not start: $(tail -n 5 "$work/xvfb.log")"
  exit 1
fi
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY

"$scanfill" </dev/null >&2 &
program=$!
still_running() {
  kill -0 "$program" 2>/dev/null || { program=; say "the program has ended unexpectedly"; exit 1; }
}
milliseconds() { echo $((${EPOCHREALTIME/./} / 1000)); }

# The program's one window, once it is on the screen.
window=
deadline=$(($(milliseconds) + 20000))
while [ -z "$window" ]; do
  still_running
  [ "$(milliseconds)" -lt "$deadline" ] || { say "no window within 20 s"; exit 1; }
  sleep 0.05
  window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n 1) || true
done
say "the window is showing, on the virtual display $DISPLAY; pressing button1"

# The window's picture, as a checksum of its pixels.
picture_sum() { import -window "$window" rgb:- | cksum; }

# button1 has the keyboard focus once the window has it, so Space presses it, wherever the
# layout puts it. The picture to compare with is the one after the focus has been drawn.
timeout 10 xdotool windowfocus --sync "$window"
before=$(picture_sum)
for _ in $(seq 20); do
  sleep 0.1
  showing=$(picture_sum)
  [ "$showing" = "$before" ] && break
  before=$showing
done
xdotool key space

# The fill changes the picture every 10 ms or so while it runs: it has begun once the picture
# differs from the one before the press, and is over once the picture has not changed for a
# second. The press clears the drawing area, so even a data file with nothing to fill changes
# the picture; a press that changes nothing within 5 s has not reached the window.
showing=$before
deadline=$(($(milliseconds) + 5000))
while [ "$showing" = "$before" ] && [ "$(milliseconds)" -lt "$deadline" ]; do
  sleep 0.05
  still_running
  showing=$(picture_sum)
done
if [ "$showing" = "$before" ]; then
  say "the press changed nothing in the window within 5 s; saving it as it is"
else
  changed=$(milliseconds)
  deadline=$((changed + 60000))
  while [ $(($(milliseconds) - changed)) -lt 1000 ] && [ "$(milliseconds)" -lt "$deadline" ]; do
    sleep 0.1
    still_running
    latest=$(picture_sum)
    [ "$latest" = "$showing" ] || { showing=$latest; changed=$(milliseconds); }
  done
  if [ $(($(milliseconds) - changed)) -ge 1000 ]; then
    say "the fill is over"
  else
    say "the picture still changes after a minute; saving it as it is"
  fi
fi

mkdir -p "$(dirname "$picture")"
import -window "$window" -strip "$picture"
kill "$program"
wait "$program" 2>/dev/null || true
program=
say "saved the window's picture; the program has ended"
echo "$picture"
