#!/usr/bin/env bash
# Starts or stops the Wine session that Windows programs of a cross build run in: one prefix
# (made on first use), and one wineserver kept running until stopped.
#
#   tools/wine-session.sh start PREFIX     tools/wine-session.sh stop PREFIX
#
# Why a kept server: without one, every program starts its own wineserver, which takes three
# seconds, and lingers three seconds after the last program has ended. The server and its
# helpers inherit the standard output of whoever started them, so anybody reading that output
# through a pipe ($(...), a test runner) would wait for them; here their output goes to
# PREFIX.log instead. Programs run later with WINEPREFIX=PREFIX then start in a tenth of a
# second, and their output can be read through a pipe.
#
# Windows programs see the X display of the session's start (DISPLAY, if any) for good, so a
# session for windows under a private X server is started once that server is up.
set -euo pipefail

if [ $# -ne 2 ] || { [ "$1" != start ] && [ "$1" != stop ]; }; then
  echo "usage: $0 start|stop PREFIX" >&2
  exit 2
fi
# The server and every program of the session get the same environment, its UTF-8 locale too.
source "$(dirname "$0")/wine-env.sh"
wine_environment "$2"
log=$WINEPREFIX.log

if [ "$1" = stop ]; then
  [ -d "$WINEPREFIX" ] && wineserver -k >>"$log" 2>&1 || true
  exit 0
fi

mkdir -p "$WINEPREFIX"
# A server left by an earlier session may belong to another display.
wineserver -k >>"$log" 2>&1 || true
wineserver -w >>"$log" 2>&1 || true
# A new prefix is made by a server of its own, which saves the registry when it ends: the
# session's server would keep it in memory only, and any program that misses that server (one
# given another TMPDIR, where Debian's Wine looks for it) would start on an empty registry.
if [ ! -s "$WINEPREFIX/system.reg" ]; then
  wine cmd /c exit >>"$log" 2>&1 </dev/null
  wineserver -w >>"$log" 2>&1 || true
fi
wineserver -p >>"$log" 2>&1 </dev/null
# The first program makes the prefix if need be (about ten seconds, once) and starts the helper
# processes; afterwards a program starts at once.
wine cmd /c exit >>"$log" 2>&1 </dev/null
