#!/bin/bash
# End-to-end test of the window's liveness, in a real X server with a real window manager
# (its own Xvfb and openbox): requests made the moment the window appears are not lost, and
# during a run the window answers the window manager's pings, repaints what was covered and
# closes at once when asked, also while the run works through a long stretch of rows that
# draws nothing; and no data.txt holds the window (a FIFO that nothing writes to).
#
# usage: liveness_test.sh SCANFILL XPROBE        (KEEP=1 keeps the logs)
# Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, openbox or xprop missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL XPROBE" 2
scanfill=$(realpath "$1")
probe=$(realpath "$2")
need_tools Xvfb openbox xprop

source "$(dirname "$0")/xserver.sh"
open_work

at_exit stop_x
start_xvfb "$work" || fail "no X server could be started: $(cat "$work/xvfb.log")"
start_openbox "$work" || fail "openbox did not start: $(cat "$work/openbox.log")"
use_x_for_qt

# at_most VALUE LIMIT: whether a number of milliseconds is within the limit.
at_most() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v <= l) }'; }
# A window that answers in its pauses answers within milliseconds; one that waited for the run
# to end would take most of a second here, or seconds in the long work. The bound lies between,
# far enough from both that a loaded machine does not reach it.
bound=250

# The drawing area in client coordinates, its column x = 150, and the button's middle.
area="16 16 648 392"
column="166 16 1 392"
button="724 64"

# start_program DIR: runs scanfill in DIR, where a person would start it; sets program and window.
start_program() {
  (cd "$1" && exec "$scanfill" </dev/null >"$1/stdout" 2>"$1/stderr") &
  program=$!
  read -r window _ < <("$probe" find Form1 "$program" 10000) ||
    fail "no viewable window titled Form1 within 10 s"
}

# expect_exit_0: the program has ended (or ends within 10 s) with status 0.
expect_exit_0() {
  local status
  for _ in $(seq 200); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$program" 2>/dev/null && fail "the program is still running"
  wait "$program"
  status=$?
  program=
  [ "$status" -eq 0 ] || fail "the program exited with $status, not 0"
}

# --- Requests made the moment the window appears ----------------------------------------------

starts_dir=$work/starts
mkdir "$starts_dir"
printf '100 200 150 50\n200 200 150 50\n' >"$starts_dir/data.txt"
(cd "$starts_dir" && "$probe" starts 100 close Form1 "$scanfill" >"$work/close-starts" 2>/dev/null) ||
  fail "a close request at the first moment was lost: $(grep -v 'status 0' "$work/close-starts")"
pass "100 starts closed the moment the window was viewable all exited with 0" \
  "(the slowest $(grep -o 'after [0-9.]* ms' "$work/close-starts" | sort -k2 -g | tail -n 1))"

(cd "$starts_dir" && "$probe" starts 100 click Form1 "$scanfill" >"$work/click-starts" 2>/dev/null) ||
  fail "a click at the first moment was lost: $(grep -v 'run started' "$work/click-starts")"
pass "100 starts clicked the moment the window was viewable all started a run"

# --- During a run of the example triangle (149 spans, a second and a half) ----------------------

run_dir=$work/run
mkdir "$run_dir"
printf '100 200 150 50\n200 200 150 50\n' >"$run_dir/data.txt"
start_program "$run_dir"
"$probe" click "$window" $button
"$probe" wait "$window" 166 $((16 + 60)) ff0000 5000 >/dev/null || fail "no run started"

read -r longest median count < <("$probe" pings "$window" 300) || fail "a ping went unanswered"
at_most "$longest" "$bound" || fail "a ping took $longest ms to be answered during a run"
pass "during a run $count pings were answered, the slowest in $longest ms (median $median ms)"

shown=$("$probe" cover "$window" $area 50 1000) || fail "the covered area was not repainted"
at_most "$shown" "$bound" || fail "the uncovered area took $shown ms to show the picture again"
pass "during a run a covered part of the drawing area showed the picture again $shown ms after"

# A run that went on after the request would draw its next spans 10 ms apart: more than the one
# span that may have been under way when the request came. That, not the time taken, shows
# whether the run ended at once; the bound on the time only catches a program that hangs.
read -r took row last < <("$probe" delete "$window" "$program" 5000 $column) ||
  fail "the program did not end within 5 s of the close request"
[ "$last" -le $((row + 1)) ] ||
  fail "rows down to $last were drawn after the close request, which came after row $row"
expect_exit_0
pass "closed during a run (after row $row), the program drew at most the span under way" \
  "and ended in $took ms"

# --- During a long stretch of rows without a span -----------------------------------------------

# Two edges on one line of slope 1/3, which the scan cannot merge, whose crossings coincide on
# every row from 1,500,000,001 down to the last one the scan reaches, 2,147,483,647: the run
# walks 647 million rows, seconds of work, without drawing a span.
long_dir=$work/long
mkdir "$long_dir"
printf '1000000000 3000000001 500000000 1500000001\n999999999 2999999998 500000000 1500000001\n' \
  >"$long_dir/data.txt"
start_program "$long_dir"
"$probe" click "$window" $button
"$probe" wait "$window" 16 16 ffffff 5000 >/dev/null || fail "no run started on the long file"
read -r longest median count < <("$probe" pings "$window" 1000) ||
  fail "a ping went unanswered during the long work"
at_most "$longest" "$bound" || fail "a ping took $longest ms to be answered during the long work"
pass "during the long work $count pings were answered, the slowest in $longest ms"

# Nothing is drawn here, so only the time shows whether the work ended at once: what is left of
# it takes seconds, a program that ends at once takes milliseconds, and the bound lies between.
took=$("$probe" delete "$window" "$program" 2000) ||
  fail "the program did not end within 2 s of the close request during the long work"
expect_exit_0
pass "closed during the long work, the program ended in $took ms"

# --- A data.txt that would hold the window ------------------------------------------------------

# A FIFO that nothing writes to would hold the thread that opens it for good: it is not read, the
# status line says what it is, and the window goes on answering and closes when asked.
fifo_dir=$work/fifo
mkdir "$fifo_dir"
mkfifo "$fifo_dir/data.txt"
start_program "$fifo_dir"
"$probe" click "$window" $button
for _ in $(seq 200); do
  grep -q '^scanfill:' "$fifo_dir/stderr" && break
  sleep 0.05
done
said=$(grep '^scanfill:' "$fifo_dir/stderr")
[ "$said" = "scanfill: cannot open data.txt in $(realpath "$fifo_dir"): a FIFO, not a regular file" ] ||
  fail "with a FIFO as data.txt standard error holds '$said'"
# The status line shows it: the strip below the drawing area is no longer the form's face alone.
"$probe" runs "$window" 0 412 840 30 | awk '
  NR == 1 { colour = $4 }
  $2 != 0 || $3 != 839 || $4 != colour { shown++ }
  END { exit !(shown > 0) }' || fail "with a FIFO as data.txt the status line shows nothing"
read -r longest _ count < <("$probe" pings "$window" 300) ||
  fail "with a FIFO as data.txt a ping went unanswered"
at_most "$longest" "$bound" || fail "with a FIFO as data.txt a ping took $longest ms"
took=$("$probe" delete "$window" "$program" 5000) ||
  fail "with a FIFO as data.txt the program did not end within 5 s of the close request"
expect_exit_0
pass "with a FIFO as data.txt the window said so, answered $count pings and closed in $took ms"

# --- Not enough memory -------------------------------------------------------------------------

# Three million edges, in address spaces of a few hundred megabytes (the window alone takes some
# 400 MB of it): where memory runs out, while reading or while filling, the status line says so
# in one line, and the window stays, answering, until it is closed. Where there is enough, the
# run goes on, and so does the rest of the bounds.
memory_dir=$work/memory
mkdir "$memory_dir"
awk 'BEGIN { for (i = 0; i < 3000000; i++) print i % 100, 9, i % 100 + 1, 1 }' \
  >"$memory_dir/data.txt"
seen=
for limit in $(seq 400000 25000 800000); do
  (cd "$memory_dir" && ulimit -v "$limit" && exec "$scanfill" </dev/null >"$memory_dir/stdout" \
    2>"$memory_dir/stderr") &
  program=$!
  if ! read -r window _ < <("$probe" find Form1 "$program" 10000); then
    kill "$program" 2>/dev/null
    wait "$program"
    program=
    continue  # Too little for the window itself.
  fi
  "$probe" click "$window" $button
  for _ in $(seq 100); do
    grep -q '^scanfill:' "$memory_dir/stderr" && break
    sleep 0.05
  done
  said=$(grep '^scanfill:' "$memory_dir/stderr")
  case "$said" in
    "scanfill: not enough memory for the edges of data.txt: it ran out after "*" edges") seen="$seen read" ;;
    "scanfill: not enough memory for the 3000000 edges of data.txt") seen="$seen fill" ;;
    "") seen="$seen enough" ;;
    *) fail "in $limit kB of memory standard error holds '$said'" ;;
  esac
  read -r longest _ < <("$probe" pings "$window" 200) ||
    fail "in $limit kB of memory a ping went unanswered"
  "$probe" delete "$window" "$program" 5000 >/dev/null ||
    fail "in $limit kB of memory the program did not end within 5 s of the close request"
  expect_exit_0
  [[ "$seen" == *enough ]] && break
done
[[ "$seen" == *fill* ]] || fail "no bound of memory made the fill itself run out (outcomes:$seen)"
pass "in 400 to 800 MB of address space the window said what memory was short of, went on" \
  "answering and closed with 0 (outcomes:$seen)"
