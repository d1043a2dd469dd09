# shellcheck shell=bash
# Sourced by the scripts that press the program's button through the accessibility bus, as a
# screen reader does (tests/e2e/press_button.py): a session bus of their own, with the
# accessibility bus on it, and Qt asked to offer its widgets there.

accessibility_launcher=/usr/libexec/at-spi-bus-launcher
# shellcheck disable=SC2034 # Read by the scripts that source this file.
press_button=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/press_button.py

# accessibility_missing: prints what the presses need that is not installed, if anything.
accessibility_missing() {
  local tool
  for tool in dbus-run-session "$accessibility_launcher" /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$tool"; return; }
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || echo "pyatspi"
}

# in_session_bus SCRIPT ARG...: unless it runs in one already, runs the script again, with the
# same arguments, in a session bus of its own; the script goes on only there.
in_session_bus() {
  [ -n "${SCANFILL_IN_SESSION:-}" ] && return 0
  SCANFILL_IN_SESSION=1 exec dbus-run-session -- "$@"
}

# start_accessibility_bus LOGDIR: starts the accessibility bus on the session bus, and asks Qt
# to offer its widgets there, which it otherwise does only when a screen reader runs.
start_accessibility_bus() {
  "$accessibility_launcher" --launch-immediately >"$1/bus.log" 2>&1 &
  accessibility_bus=$!
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

stop_accessibility_bus() {
  [ -n "${accessibility_bus:-}" ] && kill "$accessibility_bus" 2>/dev/null
  accessibility_bus=
}
