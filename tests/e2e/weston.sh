# shellcheck shell=bash
# Sourced by the scripts that show the real program under Wayland: weston's headless
# compositor, drawing with pixman into memory, in a runtime directory of its own, with its
# debugging protocol on so that screenshots and the timeline can be taken; stopped again by
# stop_weston.

weston_pid=

# start_weston DIR SCALE [xwayland]: starts weston with one output of 1280 x 800 logical pixels
# at a whole scale factor, and with XWayland if asked, its runtime directory and logs in DIR;
# waits until it answers and exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY. With XWayland, sets
# weston_x to its X display, which starts when a program first connects to it.
start_weston() {
  local work=$1 scale=$2 options=()
  [ "${3:-}" = xwayland ] && options+=(--xwayland)
  export XDG_RUNTIME_DIR=$work/runtime-$scale
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export WAYLAND_DISPLAY=wayland-scanfill
  weston --backend=headless-backend.so --use-pixman --debug --no-config \
    --width=1280 --height=800 --scale="$scale" --socket="$WAYLAND_DISPLAY" \
    --log="$work/weston-$scale.log" "${options[@]}" >"$work/weston-$scale.out" 2>&1 &
  weston_pid=$!
  weston_x=
  for _ in $(seq 200); do
    if weston-debug --list >/dev/null 2>&1; then
      [ -z "${3:-}" ] && return 0
      weston_x=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
        "$work/weston-$scale.log")
      [ -n "$weston_x" ] && return 0
    fi
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
  done
  return 1
}

stop_weston() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  weston_pid=
}

# screenshot FILE: what the output shows, as a binary PPM file (for shotprobe), and as FILE.png.
screenshot() {
  local shots
  shots=$(dirname "$1")/shots
  rm -rf "$shots"
  mkdir "$shots"
  (cd "$shots" && weston-screenshooter >/dev/null 2>&1) || return 1
  mv "$shots"/*.png "$1.png" 2>/dev/null || return 1
  convert "$1.png" "ppm:$1"
}
