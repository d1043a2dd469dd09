# shellcheck shell=bash
# Sourced by the scripts that drive the real program: a private X server and, if wanted, a
# window manager, started on a display nobody else uses and stopped again by stop_x.

x_pids=()

# start_xvfb LOGDIR [WIDTHxHEIGHT]: starts Xvfb, with a screen of 1280x800 unless told otherwise,
# on the first display from 71 on with neither a socket nor a lock file, waits until it answers,
# and exports DISPLAY. If another server takes the number meanwhile, this Xvfb fails and the next
# number is tried.
start_xvfb() {
  local n pid
  for n in $(seq 71 99); do
    { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; } && continue
    # -br: a black root, so a window the program has not painted yet shows black.
    Xvfb ":$n" -screen 0 "${2:-1280x800}x24" -br -nolisten tcp -noreset >"$1/xvfb.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      if [ -e "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xprop -root >/dev/null 2>&1; then
        x_pids+=("$pid")
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  return 1
}

# start_openbox LOGDIR: starts openbox on DISPLAY and waits until it manages windows.
start_openbox() {
  openbox --sm-disable >"$1/openbox.log" 2>&1 &
  x_pids+=("$!")
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  return 1
}

# The program must use this server even where the caller chose another platform for Qt.
use_x_for_qt() {
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# stop_x: stops the window manager and the server, newest first.
stop_x() {
  local i
  for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_pids[i]}" 2>/dev/null
    wait "${x_pids[i]}" 2>/dev/null
  done
  x_pids=()
}

# open_private_x [openbox]: for a script that needs an X server of its own. Makes a scratch
# directory $work, starts Xvfb (and openbox, if asked) and points Qt at it; on exit ends
# $program, if the script set it, stops the server and removes $work.
open_private_x() {
  work=$(mktemp -d)
  program=
  trap close_private_x EXIT
  start_xvfb "$work" || { echo "$0: no X server could be started" >&2; exit 1; }
  if [ "${1:-}" = openbox ]; then
    start_openbox "$work" || { echo "$0: openbox did not start" >&2; exit 1; }
  fi
  use_x_for_qt
}

close_private_x() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  stop_x
  rm -rf "$work"
}
