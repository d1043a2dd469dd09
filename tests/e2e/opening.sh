# shellcheck shell=bash
# Sourced first by the end-to-end test scripts: what each does before its own work. The
# arguments are checked, a test skips itself (status 77) when a tool it needs is missing, and
# everything a script starts is stopped again when it exits, however it exits.
#
#   expect_arguments "$#" "USAGE" COUNT...   exits 2 with the usage unless $# is one of COUNTS
#   need_tools TOOL...                        skips the test if a tool is not installed
#   need_probe PROBE                          skips the test if the probe was not built
#   open_work                                 makes $work, a scratch directory
#   at_exit COMMAND [ARG...]                  runs the command at exit, before earlier ones
#   fail MESSAGE / pass MESSAGE               "FAIL: ..." and exit 1 / "ok - ..."
#   keep_going                                from now on fail goes on after a failure...
#   end_test MESSAGE                          ...and the test ends passed, or failed if any did
#
# $program (one pid) and $programs (pids) are the programs under test, ended first at exit.

# expect_arguments GIVEN USAGE COUNT...
expect_arguments() {
  local given=$1 usage=$2 count
  shift 2
  for count in "$@"; do
    [ "$given" -eq "$count" ] && return 0
  done
  echo "usage: $0 $usage" >&2
  exit 2
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

need_probe() {
  [ -x "$1" ] && return 0
  echo "skipped: no probe at $1 (it is built with the tests, given libxtst-dev)"
  exit 77
}

fail() {
  echo "FAIL: $*"
  exit 1
}
pass() { echo "ok - $*"; }

# For a test of many independent cases, so that one run shows every case that fails.
keep_going() {
  failures=0
  fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
  }
}

end_test() {
  [ "$failures" -eq 0 ] || exit 1
  pass "$@"
}

program=
programs=()
exit_steps=()

# at_exit COMMAND [ARG...]: the command runs when the script exits, before those added earlier,
# so that what was started last is stopped first.
at_exit() {
  exit_steps=("$(printf '%q ' "$@")" "${exit_steps[@]}")
}

run_exit_steps() {
  local step pid
  for pid in "$program" "${programs[@]}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  for step in "${exit_steps[@]}"; do eval "$step"; done
}
trap run_exit_steps EXIT

# A scratch directory, removed at exit; KEEP=1 keeps it, with the test's snapshots and logs.
open_work() {
  work=$(mktemp -d)
  at_exit close_work
}

close_work() {
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
