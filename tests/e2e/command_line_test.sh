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
run() {
  (cd "$run_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "${wine[@]}" "$scanfill" "$@" \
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
# Windows refuses to open a folder for writing as it refuses any file it may not write.
reason="Is a directory"
[ ${#wine[@]} -gt 0 ] && reason="Permission denied"
expect "a picture onto a folder" 1 "scanfill: cannot write folder.txt: $reason" \
  --picture folder.txt

if [ ${#wine[@]} -eq 0 ]; then
  # Qt's own options pass with a run.
  expect "a trace with Qt's options" 0 "" --trace -platform xcb
  expect_trace "a trace with Qt's options" data.txt
  # Standard output that cannot be written.
  (cd "$run_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$scanfill" --trace </dev/null \
    >/dev/full 2>"$work/err")
  status=$?
  [ "$status" = 1 ] || fail "a full disk: exit status $status, not 1"
  [ "$(cat "$work/err")" = "scanfill: cannot write the trace to standard output" ] ||
    fail "a full disk: standard error holds '$(cat "$work/err")'"
fi

end_test "the command line answers without a display, with the statuses, lines, traces" \
  "and pictures worked out"
