#!/bin/bash
# The program's command line, with neither DISPLAY nor WAYLAND_DISPLAY set: the exit status and
# the lines on standard error of each kind of command (help, version, trace, picture, and those
# the program cannot follow); traces compared byte for byte with the call log that
# tools/reference_fill.py works out from the rules; pictures read back by a decoder of their own
# (tests/e2e/png_runs.py, zlib and struct only) and compared with the pictures tests/e2e/triangle.sh
# works out. Given a Wine prefix, the same against scanfill.exe under Wine, in the session the
# prefix's wineserver keeps (tools/wine-session.sh); its output goes to files, never a pipe.
#
# usage: command_line_test.sh SCANFILL VERSION [WINEPREFIX]
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL VERSION [WINEPREFIX]" 2 3
scanfill=$(realpath "$1")
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
need_tools /usr/bin/python3
wine=()
if [ $# -eq 3 ]; then
  need_tools wine
  source "$source_dir/tools/wine-env.sh"
  wine_environment "$3"
  wine=(wine)
fi
source "$source_dir/tests/e2e/triangle.sh"
open_work
keep_going

run_dir=$work/run
mkdir "$run_dir"
# The folder a relative name is looked for in; under Wine the same folder on drive Z:, which
# stands for the root directory, with backslashes.
folder=$(realpath "$run_dir")
[ ${#wine[@]} -gt 0 ] && folder="Z:${folder//\//\\}"

# run ARGUMENT...: the program with these arguments in $run_dir, without a display; its exit
# status in $status, its standard error in $errors (a Windows program's CR LF read as LF), its
# standard output in $work/out.
# With $limit set, the program has that many kilobytes of address space (ulimit -v).
run() {
  (cd "$run_dir" && ulimit -v "${limit:-unlimited}" &&
    exec env -u DISPLAY -u WAYLAND_DISPLAY "${wine[@]}" "$scanfill" "$@" \
      </dev/null >"$work/out" 2>"$work/err")
  status=$?
  errors=$(tr -d '\r' <"$work/err")
}

# expect CASE STATUS ERRORS ARGUMENT...: run ARGUMENTs; the program must end with STATUS, having
# written exactly the lines ERRORS to standard error (none when empty).
expect() {
  local name=$1 wanted=$2 lines=$3
  shift 3
  run "$@"
  [ "$status" = "$wanted" ] || fail "$name: exit status $status, not $wanted"
  [ "$errors" = "$lines" ] || fail "$name: standard error holds '$errors', not '$lines'"
}

# expect_trace CASE DATA: standard output holds, byte for byte, the calls the rules give for the
# data file DATA (in $run_dir), each line ended by a line feed on every system.
expect_trace() {
  /usr/bin/python3 "$source_dir/tools/reference_fill.py" "$run_dir/$2" >"$work/calls"
  cmp -s "$work/calls" "$work/out" ||
    fail "$1: the trace is not the call log of $2: $(cmp "$work/calls" "$work/out" 2>&1)"
}

# expect_picture CASE PICTURE RUNS: the PNG file PICTURE (in $run_dir) is 648 x 392 pixels of 8
# bits per channel and shows RUNS, one line "ROW X0 X1 COLOUR" per run of pixels other than
# white.
expect_picture() {
  if ! /usr/bin/python3 "$source_dir/tests/e2e/png_runs.py" "$run_dir/$2" >"$work/shown" \
    2>"$work/png.err"; then
    fail "$1: $2 cannot be read as the program's picture: $(cat "$work/png.err")"
    return
  fi
  [ "$(head -n 1 "$work/shown")" = "648 392" ] ||
    fail "$1: the picture is $(head -n 1 "$work/shown"), not 648 392"
  diff <(echo "$3" | sed '/^$/d') <(tail -n +2 "$work/shown") >"$work/diff" ||
    fail "$1: the picture differs from the one worked out: $(head -n 6 "$work/diff")"
}

no_output() { [ -s "$work/out" ] && fail "$1: standard output holds $(head -c 200 "$work/out")"; }

try="; try 'scanfill --help'"

# Help and version, on standard output.
expect "--help" 0 "" --help
[ "$(head -n 1 "$work/out")" = "Usage: scanfill [QT-OPTION]..." ] ||
  fail "--help: the first line is '$(head -n 1 "$work/out")'"
for option in --trace --picture --help --version; do
  grep -q -- "^  $option " "$work/out" || fail "--help: no line says what $option does"
done
expect "--version" 0 "" --version
[ "$(head -n 1 "$work/out")" = "scanfill $version" ] ||
  fail "--version: the first line is '$(head -n 1 "$work/out")', not 'scanfill $version'"
grep -q "MIT License" "$work/out" || fail "--version: no licence line"

# Command lines the program cannot follow: one line and status 2, and nothing else.
expect "an unknown option" 2 "scanfill: unknown option '--x'$try" --x
no_output "an unknown option"
expect "--picture without its file" 2 "scanfill: option '--picture' needs a file to write$try" \
  --picture
no_output "--picture without its file"
expect "--trace with a value" 2 "scanfill: option '--trace' takes no argument$try" --trace=a.txt
expect "both runs" 2 "scanfill: --trace and --picture cannot be given together$try" \
  --trace --picture out.png
expect "a file and no run" 2 "scanfill: unexpected argument 'a.txt' (the window reads \
data.txt; --trace or --picture read another file)$try" a.txt
expect "two files" 2 "scanfill: unexpected argument 'b.txt'$try" --trace a.txt b.txt

# Traces: data.txt, another file (in a folder, named beyond ASCII), one that ends in text that is
# not a number, one that does not exist and a folder.
printf '%s\n' "$triangle" >"$run_dir/data.txt"
expect "the trace of data.txt" 0 "" --trace
expect_trace "the trace of data.txt" data.txt
mkdir "$run_dir/polygons"
printf '50 200 50 50\n150 200 150 50\n' >"$run_dir/polygons/úloha.txt"
expect "the trace of a named file" 0 "" --trace polygons/úloha.txt
expect_trace "the trace of a named file" polygons/úloha.txt
printf '%s\n1 2 x\n' "$triangle" >"$run_dir/bad.txt"
expect "a file that ends in a word" 0 \
  "scanfill: bad.txt:3: reading stopped: expected a number, found \"x\"" --trace bad.txt
expect_trace "a file that ends in a word" bad.txt
expect "a missing file" 1 "scanfill: cannot open none.txt in $folder: No such file or directory" \
  --trace none.txt
[ "$(cat "$work/out")" = clear ] || fail "a missing file: the trace is not the clear alone"
mkdir "$run_dir/folder.txt"
expect "a folder" 1 "scanfill: cannot open folder.txt in $folder: Is a directory" \
  --trace folder.txt

# Pictures: the triangle, the rectangle, nothing where the file is missing (the area cleared to
# white), and none where it cannot be written.
expect "the picture of data.txt" 0 "" --picture triangle.png
no_output "the picture of data.txt"
expect_picture "the picture of data.txt" triangle.png "$whole"
# The rectangle's edges lose their lower row: rows 50 to 199 each span 50 to 150, and the
# outline's two sides, (50,199)-(50,50) and (150,199)-(150,50), lie on the spans' ends.
rectangle=$(for ((y = 50; y <= 199; y++)); do echo "$y 50 150 ff0000"; done)
expect "the picture of a named file" 0 "" --picture žluť.png polygons/úloha.txt
expect_picture "the picture of a named file" žluť.png "$rectangle"
expect "the picture of a missing file" 1 \
  "scanfill: cannot open none.txt in $folder: No such file or directory" --picture white.png none.txt
expect_picture "the picture of a missing file" white.png ""
expect "a picture in a missing folder" 1 \
  "scanfill: cannot write nowhere/p.png: No such file or directory" --picture nowhere/p.png
expect "a picture onto a folder" 1 "scanfill: cannot write folder.txt: Is a directory" \
  --picture folder.txt

# Names that could be misread are quoted, and a FILE that names no file is refused.
expect "a name with spaces" 1 \
  "scanfill: cannot open 'a.txt in /etc' in $folder: No such file or directory" \
  --trace 'a.txt in /etc'
expect "'-' as FILE" 2 \
  "scanfill: FILE '-' would be standard input, which is not read (./- names a file called -)$try" \
  --trace -
no_output "'-' as FILE"
expect "an empty FILE" 2 "scanfill: FILE is an empty name$try" --picture empty.png ''
[ -e "$run_dir/empty.png" ] && fail "an empty FILE: empty.png was made"

# --- What is left on disk -------------------------------------------------------------------------
# Each case with its status, its one line and what it leaves: OUT as it was (or the whole new
# picture), FILE intact, no file deleted, and none of the program's own left behind.

# kept NAME: remembers what NAME (in $run_dir) holds now; unchanged CASE NAME: it still does.
kept() { cp "$run_dir/$1" "$work/kept-$1"; }
unchanged() { cmp -s "$run_dir/$2" "$work/kept-$2" || fail "$1: $2 has changed"; }
# nothing_left CASE: the new file a picture is written into is not left beside OUT.
nothing_left() {
  local left
  left=$(ls -A "$run_dir" | grep '^\.scanfill-')
  [ -z "$left" ] || fail "$1: left behind: $left"
}

printf '%s\n' "$triangle" >"$run_dir/same.txt"
kept same.txt
expect "OUT that is FILE" 2 \
  "scanfill: cannot write the picture to same.txt: it is the data file same.txt itself" \
  --picture same.txt same.txt
unchanged "OUT that is FILE" same.txt
ln "$run_dir/same.txt" "$run_dir/hard.txt"
expect "OUT a hard link to FILE" 2 \
  "scanfill: cannot write the picture to hard.txt: it is the data file same.txt itself" \
  --picture hard.txt same.txt
unchanged "OUT a hard link to FILE" same.txt
cmp -s "$run_dir/hard.txt" "$run_dir/same.txt" || fail "OUT a hard link to FILE: hard.txt changed"

# A picture replaces the file OUT names whole, with OUT's permissions.
kept same.txt
cp "$run_dir/same.txt" "$run_dir/old.png"
chmod 640 "$run_dir/old.png"
expect "OUT replaced" 0 "" --picture old.png same.txt
expect_picture "OUT replaced" old.png "$whole"
[ ${#wine[@]} -eq 0 ] && [ "$(stat -c %a "$run_dir/old.png")" != 640 ] &&
  fail "OUT replaced: old.png has the permissions $(stat -c %a "$run_dir/old.png"), not 640"
unchanged "OUT replaced" same.txt
nothing_left "OUT replaced"

# Several runs writing one OUT at once: each picture is whole, so whichever comes last is too.
for i in 1 2 3 4 5 6 7 8; do
  (cd "$run_dir" && env -u DISPLAY -u WAYLAND_DISPLAY "${wine[@]}" "$scanfill" \
    --picture shared.png same.txt </dev/null >"$work/out-$i" 2>"$work/err-$i"
    echo $? >"$work/status-$i") &
done
wait
for i in 1 2 3 4 5 6 7 8; do
  [ "$(cat "$work/status-$i")" = 0 ] && [ ! -s "$work/err-$i" ] ||
    fail "runs at once: run $i ended with $(cat "$work/status-$i"): $(cat "$work/err-$i")"
done
expect_picture "runs at once" shared.png "$whole"
nothing_left "runs at once"

# Standard output that cannot be written stops the run, and says why.
if [ -c /dev/full ]; then
  (cd "$run_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "${wine[@]}" "$scanfill" --trace </dev/null \
    >>/dev/full 2>"$work/err")
  status=$?
  [ "$status" = 1 ] || fail "a full disk: exit status $status, not 1"
  [ "$(tr -d '\r' <"$work/err")" = "scanfill: cannot write the trace to standard output: No space left on device" ] ||
    fail "a full disk: standard error holds '$(cat "$work/err")'"
else
  fail "/dev/full is no device: the case of a full disk cannot be made"
fi

if [ ${#wine[@]} -gt 0 ]; then
  expect "a device as OUT" 1 "scanfill: cannot write NUL: a device, not a regular file" \
    --picture NUL
fi

if [ ${#wine[@]} -eq 0 ]; then
  # The window's options, which a run would take for FILE or its value.
  expect "a trace with Qt's options" 2 \
    "scanfill: option '-geometry' is for the window, which --trace and --picture do not open$try" \
    --trace -geometry poly.txt
  no_output "a trace with Qt's options"

  # OUT through a symbolic link: the file it leads to is replaced, and the link stays.
  ln -s target.png "$run_dir/link.png"
  expect "OUT a symbolic link" 0 "" --picture link.png same.txt
  [ "$(readlink "$run_dir/link.png")" = target.png ] || fail "OUT a symbolic link: the link is gone"
  expect_picture "OUT a symbolic link" target.png "$whole"
  ln -s same.txt "$run_dir/link.txt"
  expect "OUT a symbolic link to FILE" 2 \
    "scanfill: cannot write the picture to link.txt: it is the data file same.txt itself" \
    --picture link.txt same.txt
  unchanged "OUT a symbolic link to FILE" same.txt

  # OUT that is no regular file is refused, and left as it is: a device (which root could once
  # delete: the test's own, as /dev/full, where it may make one), one through a link, a FIFO.
  if mknod "$run_dir/full.png" c 1 7 2>/dev/null; then
    expect "a device as OUT" 1 \
      "scanfill: cannot write full.png: a character device, not a regular file" \
      --picture full.png same.txt
    [ -c "$run_dir/full.png" ] || fail "a device as OUT: full.png is no longer a device"
  fi
  ln -s /dev/null "$run_dir/null.png"
  expect "a link to a device as OUT" 1 \
    "scanfill: cannot write null.png: a character device, not a regular file" --picture null.png
  [ -L "$run_dir/null.png" ] && [ -c /dev/null ] || fail "a link to a device as OUT: it is gone"
  mkfifo "$run_dir/fifo.png"
  expect "a FIFO as OUT" 1 "scanfill: cannot write fifo.png: a FIFO, not a regular file" \
    --picture fifo.png
  [ -p "$run_dir/fifo.png" ] || fail "a FIFO as OUT: fifo.png is no longer a FIFO"

  # A run ended by a signal, and a picture that cannot be written whole (larger than the files
  # the program may write), leave OUT as it was. The long file's million upright edges, all
  # crossing every row of the area, make half a million spans a row: seconds of work.
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%.4f 391 %.4f 0\n", i * 0.0006, i * 0.0006 }' \
    >"$run_dir/long.txt"
  cp "$run_dir/same.txt" "$run_dir/keep.png"
  kept keep.png
  for signal in INT TERM; do
    (cd "$run_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY timeout -s $signal 1 "$scanfill" \
      --picture keep.png long.txt </dev/null >"$work/out" 2>"$work/err")
    status=$?
    [ "$status" = 124 ] || fail "SIG$signal during a run: exit status $status, not timeout's 124"
    unchanged "SIG$signal during a run" keep.png
    nothing_left "SIG$signal during a run"
  done
  (cd "$run_dir" && ulimit -f 1 && exec env -u DISPLAY -u WAYLAND_DISPLAY "$scanfill" \
    --picture keep.png same.txt </dev/null >"$work/out" 2>"$work/err")
  status=$?
  [ "$status" = 1 ] || fail "a picture too large to write: exit status $status, not 1"
  [ "$(cat "$work/err")" = "scanfill: cannot write keep.png: File too large" ] ||
    fail "a picture too large to write: standard error holds '$(cat "$work/err")'"
  unchanged "a picture too large to write" keep.png
  nothing_left "a picture too large to write"

  # Closed standard streams: nothing goes into OUT by their number, and standard output that
  # was closed cannot be written.
  printf '%s\n1 2 x\n' "$triangle" >"$run_dir/stopped.txt"
  (cd "$run_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$scanfill" --picture closed.png \
    stopped.txt <&- >&- 2>&-)
  status=$?
  [ "$status" = 0 ] || fail "closed standard streams: exit status $status, not 0"
  expect_picture "closed standard streams" closed.png "$whole"
  (cd "$run_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$scanfill" --trace same.txt \
    </dev/null >&- 2>"$work/err")
  status=$?
  [ "$status" = 1 ] || fail "closed standard output: exit status $status, not 1"
  [ "$(cat "$work/err")" = "scanfill: cannot write the trace to standard output: Bad file descriptor" ] ||
    fail "closed standard output: standard error holds '$(cat "$work/err")'"

  # A read error is no end of the file: /proc/self/mem cannot be read at its start. Files that
  # would hold the run (a FIFO that nothing writes to, a device) are not read.
  expect "a read error" 1 "scanfill: cannot read /proc/self/mem: Input/output error" \
    --trace /proc/self/mem
  [ "$(cat "$work/out")" = clear ] || fail "a read error: the trace is not the clear alone"
  mkfifo "$run_dir/fifo.txt"
  expect "a FIFO as FILE" 1 "scanfill: cannot open fifo.txt in $folder: a FIFO, not a regular file" \
    --trace fifo.txt
  expect "a device as FILE" 1 \
    "scanfill: cannot open /dev/zero: a character device, not a regular file" --trace /dev/zero

  # Not enough memory, in an address space of a few hundred megabytes: three million edges
  # take 120 MB as read, and the fill about twice as much again. Whatever the bound, the run
  # ends with one line, and OUT is the whole picture or as it was. A sanitizer's build cannot
  # start in such a space at all.
  if (ulimit -v 1000000 && "$scanfill" --version) >/dev/null 2>&1; then
    awk 'BEGIN { for (i = 0; i < 3000000; i++) print i % 100, 9, i % 100 + 1, 1 }' \
      >"$run_dir/many.txt"
    limit=200000 run --trace many.txt
    [ "$status" = 1 ] || fail "no memory to read: exit status $status, not 1"
    [[ "$errors" == "scanfill: not enough memory for the edges of many.txt: it ran out after "*" edges" ]] ||
      fail "no memory to read: standard error holds '$errors'"
    seen=
    for limit in $(seq 250000 25000 600000); do
      cp "$run_dir/same.txt" "$run_dir/keep.png"
      run --picture keep.png many.txt
      case "$status $errors" in
        "1 scanfill: not enough memory for the 3000000 edges of many.txt")
          seen="$seen fill"
          unchanged "no memory to fill ($limit kB)" keep.png ;;
        "1 scanfill: not enough memory for the edges of many.txt: it ran out after "*)
          seen="$seen read"
          expect_picture "no memory to read ($limit kB)" keep.png "" ;;
        "0 ")
          seen="$seen whole"
          /usr/bin/python3 "$source_dir/tests/e2e/png_runs.py" "$run_dir/keep.png" >/dev/null ||
            fail "enough memory ($limit kB): keep.png is no whole picture" ;;
        *) fail "$limit kB of memory: exit status $status, standard error '$errors'" ;;
      esac
      nothing_left "$limit kB of memory"
    done
    limit=
    echo "# the runs in 250 to 600 MB of address space:$seen"
    [[ "$seen" == *fill* ]] ||
      fail "no bound of memory made the fill itself run out (outcomes:$seen)"
  else
    echo "# the program cannot start in a bounded address space: the cases of memory are left out"
  fi
fi

end_test "the command line answers without a display, with the statuses, lines, traces" \
  "and pictures worked out"
