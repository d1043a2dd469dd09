#!/bin/bash
# The test of presses made during work on the Win32 port (tests/e2e/presses_win32.cpp), in a real
# window under Wine: its own Xvfb and openbox, and a Wine session started on them. The program
# presses its own buttons and writes what it found to a file, since the output of a program
# under Wine must not be read through a pipe.
#
# usage: wine_presses_test.sh PRESSES_EXE WINEPREFIX      (KEEP=1 keeps the logs)
# WINEPREFIX is made if it does not exist.
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "PRESSES_EXE WINEPREFIX" 2
need_tools Xvfb openbox xprop wine wineserver
presses=$(realpath "$1")
prefix=$(realpath -m "$2")
session=$(dirname "$0")/../../tools/wine-session.sh

source "$(dirname "$0")/xserver.sh"
open_work

at_exit stop_x
start_xvfb "$work" || fail "no X server could be started: $(cat "$work/xvfb.log")"
start_openbox "$work" || fail "openbox did not start: $(cat "$work/openbox.log")"
at_exit "$session" stop "$prefix"
"$session" start "$prefix" || fail "the Wine session did not start: $(tail -n 5 "$prefix.log")"
source "$(dirname "$0")/../../tools/wine-env.sh"
wine_environment "$prefix"

(cd "$work" && exec wine "$presses" results.txt </dev/null >"$work/stdout" 2>"$work/stderr")
status=$?
if [ -s "$work/results.txt" ]; then
  cat "$work/results.txt"
else
  echo "FAIL: the program wrote no results (exit status $status): $(tail -n 5 "$work/stderr")"
  exit 1
fi
exit $((status != 0))
