#!/bin/bash
# scanfill --check and --hunt as a teacher runs them, with neither DISPLAY nor WAYLAND_DISPLAY
# set: every golden call log against its data file is the same; traces made wrong by hand,
# pictures one pixel off, shifted, of another size or kind or cut short, each with the status
# and first line worked out by hand; the picture of what differs (--diff) read back pixel for
# pixel by a reader of the test's own (tests/e2e/check_pictures.py) and written whole or not at
# all; results.json parsed; a folder of submissions graded against a folder of cases; --hunt
# against the program itself and against the wrong programs the tests carry (WRONG: rounding,
# a vertex counted twice, a crash, a hang, nothing printed), the polygon it shrinks to, the link
# to the page decoded, and no temporary folder left behind. Given a Wine prefix, the same
# against scanfill.exe and WRONG built for Windows, under Wine, in the session the prefix's
# wineserver keeps (tools/wine-session.sh); output goes to files, never a pipe.
#
# usage: check_test.sh SCANFILL WRONG [WINEPREFIX]
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL WRONG [WINEPREFIX]" 2 3
scanfill=$(realpath "$1")
wrong=$(realpath "$2")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
data=$source_dir/tests/data
pictures=$source_dir/tests/e2e/check_pictures.py
need_tools /usr/bin/python3
wine=()
if [ $# -eq 3 ]; then
  need_tools wine winepath
  source "$source_dir/tools/wine-env.sh"
  wine_environment "$3"
  wine=(wine)
fi
open_work
keep_going

run_dir=$work/run
mkdir "$run_dir" "$work/tmp"
cp "$data"/*.txt "$data"/*.calls "$run_dir"

# run ARGUMENT...: the program with these arguments in $run_dir, without a display, its
# temporary folders in $work/tmp (under Wine, in the prefix's TEMP: Debian's Wine looks for the
# session's server under TMPDIR, and a program that finds none starts a server of its own); its
# exit status in $status, its standard output in $out and $work/out, its standard error in
# $errors (a Windows program's CR LF read as LF).
temporary_folders=(TMPDIR="$work/tmp")
[ ${#wine[@]} -eq 0 ] || temporary_folders=()
run() {
  (cd "$run_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "${temporary_folders[@]}" "${wine[@]}" \
    "$scanfill" "$@" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  out=$(tr -d '\r' <"$work/out")
  errors=$(tr -d '\r' <"$work/err" | grep -v '^wine: ')
}

# expect CASE STATUS FIRST-LINE ARGUMENT...: the program ends with STATUS, its standard output's
# first line FIRST-LINE (nothing, where empty).
expect() {
  local name=$1 wanted=$2 first=$3
  shift 3
  run "$@"
  [ "$status" = "$wanted" ] || fail "$name: exit status $status, not $wanted: $errors"
  [ "$(head -n 1 <<<"$out")" = "$first" ] ||
    fail "$name: the first line is '$(head -n 1 <<<"$out")', not '$first'"
}

# says CASE LINE: standard output holds the line LINE.
says() { grep -qxF -- "$2" <<<"$out" || fail "$1: no line '$2' in: $out"; }

# The golden call logs against their data files: tests/data's, and the examples'
# (tests/examples/NAME.calls of examples/NAME.txt).
mkdir "$run_dir/examples"
cp "$source_dir"/examples/*.txt "$source_dir"/tests/examples/*.calls "$run_dir/examples"
for calls in "$data"/*.calls "$source_dir"/tests/examples/*.calls; do
  name=$(basename "$calls" .calls)
  [ "$(dirname "$calls")" = "$data" ] || name=examples/$name
  # The count with its thousands set apart.
  lines=$(wc -l <"$calls" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta')
  [ "$lines" = 1 ] && noun=call || noun=calls
  expect "$name against itself" 0 "same: $lines $noun, as the fill makes them" \
    --check "$name.calls" "$name.txt"
done

# Traces made wrong by hand from the triangle's (tests/data/triangle.calls: the span of row y at
# call 2 + 2 (y - 51), its pause after it, the outline at calls 300 and 301).
sed '100s/.*/line 133 100 167 100/' "$data/triangle.calls" >"$run_dir/longer.calls"
expect "a span a pixel longer" 1 "different: call 100 of 301, row 100: expected \
\`line 133 100 166 100\`, got \`line 133 100 167 100\`" --check longer.calls triangle.txt
says "a span a pixel longer" "The span's right end is 166.66666666666666 truncated toward zero: \
166, where theirs is 167, 166.66666666666666 rounded to the nearest whole number."
says "a span a pixel longer" "In all, 1 of 301 calls differs: in 1 row."
sed '3d' "$data/triangle.calls" >"$run_dir/no_pause.calls"
expect "a pause missing" 1 "different: call 3 of 301, row 51: expected \`sleep 10\`, got \
\`line 149 52 150 52\`" --check no_pause.calls triangle.txt
sed '1a line 150 50 150 50\nsleep 10' "$data/triangle.calls" >"$run_dir/apex.calls"
expect "the apex drawn" 1 "different: call 2 of 301, row 51: expected \`line 149 51 150 51\`, \
got \`line 150 50 150 50\`" --check apex.calls triangle.txt
says "the apex drawn" "Row 50 meets edges 1 and 2 at 150, where both end: one value, counted \
once. A single value pairs with none, so the row draws nothing."
sed 's/$/\r/' "$data/triangle.calls" >"$run_dir/crlf_ends.calls"
expect "CR LF line ends" 0 "same: 301 calls, as the fill makes them" --check crlf_ends.calls \
  triangle.txt
head -n 150 "$data/triangle.calls" >"$run_dir/cut.calls"
expect "a trace cut short" 1 "different: call 151 of 301, row 125: expected \`sleep 10\`, got \
the end of their trace (150 calls)" --check cut.calls triangle.txt
# Options in any order, FILE first.
expect "options in any order" 1 "different: call 100 of 301, row 100: expected \
\`line 133 100 166 100\`, got \`line 133 100 167 100\`" triangle.txt --check=longer.calls

# Trouble: neither a trace nor a PNG, THEIRS or FILE unreadable, FILE a folder.
printf 'My fill draws the triangle.\n' >"$run_dir/essay.txt"
expect "not a trace" 2 "" --check essay.txt triangle.txt
[ "$errors" = "scanfill: cannot compare essay.txt: it is neither a PNG nor a trace, whose first \
line would be a call, not \`My fill draws the triangle.\`" ] || fail "not a trace: '$errors'"
expect "THEIRS missing" 2 "" --check none.calls triangle.txt
[ "$errors" = "scanfill: cannot read none.calls: No such file or directory" ] ||
  fail "THEIRS missing: '$errors'"
expect "FILE missing" 2 "" --check triangle.calls none.txt
grep -q "^scanfill: cannot open none.txt in .*: No such file or directory$" <<<"$errors" ||
  fail "FILE missing: '$errors'"
mkdir "$run_dir/cases" "$run_dir/submissions"
expect "FILE a folder" 2 "" --check triangle.calls cases
[ "$errors" = "scanfill: cases is a folder: a folder of cases is compared with a folder of \
submissions, and triangle.calls is none" ] || fail "FILE a folder: '$errors'"

# Pictures: the program's own, and what check_pictures.py makes of it.
expect "the picture" 0 "" --picture triangle.png triangle.txt
/usr/bin/python3 "$pictures" make "$run_dir/triangle.png" "$run_dir" || fail "no pictures made"
expect "the picture itself" 0 "same: 648 x 392 pixels, as the fill leaves them" \
  --check triangle.png triangle.txt
expect "its pixels as RGBA" 0 "same: 648 x 392 pixels, as the fill leaves them" \
  --check rgba.png triangle.txt
expect "one pixel off" 1 "different: 1 pixel differs, in 1 row; the first is row 51: expected \
red at 149 to 150, got red at 149 to 151" --check one_pixel.png triangle.txt
says "one pixel off" "The span's right end is 150.33333333333331 truncated toward zero: 150, \
where theirs is 151, 150.33333333333331 rounded up."
expect "shifted by one" 1 "different: 300 pixels differ, in 150 rows; the first is row 50: \
expected red at 150, got red at 151" --check shifted.png triangle.txt
says "shifted by one" "Their picture is the fill's moved 1 pixel to the right."
expect "another size" 1 "different: their picture is 640 x 480; the drawing area is 648 x 392" \
  --check small.png triangle.txt
expect "greyscale" 1 "different: their picture is 8-bit greyscale; the fill's is 8-bit RGB \
(8-bit RGBA is compared too)" --check grey.png triangle.txt
expect "a PNG cut short" 2 "" --check cut.png triangle.txt
[ "$errors" = "scanfill: cannot compare cut.png: their picture is cut short, in its IDAT chunk" ] ||
  fail "a PNG cut short: '$errors'"

# The picture of what differs, pixel for pixel; for a trace, of the lines it draws: the longer
# span's pixel 167 of row 100, white in the fill's picture, black.
expect "--diff of a picture" 1 "different: 1 pixel differs, in 1 row; the first is row 51: \
expected red at 149 to 150, got red at 149 to 151" --check one_pixel.png --diff diff.png \
  triangle.txt
/usr/bin/python3 "$pictures" diff "$run_dir/triangle.png" "$run_dir/one_pixel.png" \
  "$run_dir/diff.png" || fail "--diff of a picture: the picture of what differs is wrong"
expect "--diff of a trace" 1 "different: call 100 of 301, row 100: expected \
\`line 133 100 166 100\`, got \`line 133 100 167 100\`" --diff trace_diff.png --check longer.calls \
  triangle.txt
runs() { /usr/bin/python3 "$source_dir/tests/e2e/png_runs.py" "$run_dir/$1"; }
diff <({ runs triangle.png; echo "100 167 167 000000"; } | sort -k1,1n -k2,2n) \
  <(runs trace_diff.png | sort -k1,1n -k2,2n) >"$work/runs.diff" ||
  fail "--diff of a trace: $(head -n 4 "$work/runs.diff")"
# Whole or not at all: nothing written where the pictures are not compared pixel for pixel, and
# what was there stays; none into a folder that does not exist, nothing left beside it; never
# over what is compared.
printf 'kept' >"$run_dir/kept.png"
expect "--diff of pictures not compared" 1 "different: their picture is 640 x 480; the drawing \
area is 648 x 392" --check small.png --diff kept.png triangle.txt
[ "$errors" = "scanfill: no picture written to kept.png: their output is not compared pixel for \
pixel" ] || fail "--diff of pictures not compared: '$errors'"
[ "$(cat "$run_dir/kept.png")" = kept ] || fail "--diff of pictures not compared: kept.png changed"
expect "--diff into no folder" 2 "" --check one_pixel.png --diff nowhere/d.png triangle.txt
[ "$errors" = "scanfill: cannot write nowhere/d.png: No such file or directory" ] ||
  fail "--diff into no folder: '$errors'"
expect "--diff over THEIRS" 2 "" --check one_pixel.png --diff one_pixel.png triangle.txt
[ "$errors" = "scanfill: cannot write the picture of what differs to one_pixel.png: it is \
one_pixel.png itself, which is compared" ] || fail "--diff over THEIRS: '$errors'"
leftovers=$(cd "$run_dir" && ls -a | grep -E '\.tmp$|^\.(diff|kept|d)\.png\.' || true)
[ -z "$leftovers" ] || fail "--diff left files behind: $leftovers"

# --json, for one pair and for a folder, read as an autograder reads results.json.
expect "--json of one pair" 1 "{" --check longer.calls --json triangle.txt
/usr/bin/python3 - "$work/out" <<'EOF' || fail "--json of one pair: not the results worked out"
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
assert results["score"] == 0, results
[test] = results["tests"]
assert test["name"] == "longer.calls" and test["score"] == 0 and test["max_score"] == 1, test
assert test["output"].startswith("different: call 100 of 301, row 100: "), test
assert "166.66666666666666 rounded to the nearest whole number." in test["output"], test
EOF
# A class: each case's NAME.txt against NAME.calls or NAME.png handed in.
cp "$data/inner_peak.txt" "$data/rectangle.txt" "$data/star.txt" "$data/triangle.txt" \
  "$data/triangle_no_base.txt" "$run_dir/cases"
cp "$data/triangle.calls" "$run_dir/submissions"
cp "$run_dir/essay.txt" "$run_dir/submissions/inner_peak.calls"
# The rectangle's bottom row filled: the span of row 200, which shortening leaves unmet, drawn
# after row 199's, where the outline begins.
sed '301a line 50 200 150 200\nsleep 10' "$data/rectangle.calls" >"$run_dir/submissions/rectangle.calls"
expect "the star's picture" 0 "" --picture submissions/star.png cases/star.txt
expect "a folder" 1 "inner_peak.calls: cannot compare it: it is neither a PNG nor a trace, whose \
first line would be a call, not \`My fill draws the triangle.\`" --check submissions cases
[ "$out" = "inner_peak.calls: cannot compare it: it is neither a PNG nor a trace, whose first line \
would be a call, not \`My fill draws the triangle.\`
rectangle.calls: different: call 302 of 303, the outline: expected \`line 50 199 50 50\`, got \
\`line 50 200 150 200\`
star.png: same: 648 x 392 pixels, as the fill leaves them
triangle.calls: same: 301 calls, as the fill makes them
triangle_no_base: missing: neither triangle_no_base.calls nor triangle_no_base.png was handed in
In all, 2 of 5 cases are the same." ] || fail "a folder: $out"
expect "a folder as JSON" 1 "{" --json --check submissions cases
/usr/bin/python3 - "$work/out" <<'EOF' || fail "a folder as JSON: not the results worked out"
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
assert results["score"] == 2, results
tests = results["tests"]
assert [t["name"] for t in tests] == ["inner_peak.calls", "rectangle.calls", "star.png",
                                      "triangle.calls", "triangle_no_base.calls"], tests
assert [t["score"] for t in tests] == [0, 0, 1, 1, 0], tests
assert tests[4]["output"].startswith("missing: "), tests[4]
assert all(t["max_score"] == 1 for t in tests), tests
assert "Row 200 draws no span, but their trace draws one there." in tests[1]["output"], tests[1]
assert tests[2]["output"] == "same: 648 x 392 pixels, as the fill leaves them\n", tests[2]
EOF
mkdir "$run_dir/right" "$run_dir/one_case"
cp "$data/triangle.calls" "$run_dir/right"
cp "$data/triangle.txt" "$run_dir/one_case"
expect "a folder with every case right" 0 "triangle.calls: same: 301 calls, as the fill makes them" \
  --check right one_case
says "a folder with every case right" "In all, 1 of 1 case is the same."

# --hunt. COMMAND is given as the system finds it: under Wine, by its Windows path.
program_path() { if [ ${#wine[@]} -gt 0 ]; then winepath -w "$1"; else echo "$1"; fi; }
self=$(program_path "$scanfill")
fill=$(program_path "$wrong")
# The examples and the golden data files; examples/cases.txt lists the examples.
taught=$(ls "$source_dir"/examples/*.txt "$data"/*.txt | grep -cv '/examples/cases\.txt$')
expect "--hunt against the program itself" 0 "Hunting with seed 3: $taught cases that teach, \
then 300 polygons made from the seed, for 60 s at most; each run for 10 s at most." \
  --seed 3 --cases 300 --hunt "$self" --trace
grep -qE "^No case differed: $((taught + 300)) cases tried in [0-9.]+ s\.$" <<<"$out" ||
  fail "--hunt against the program itself: $out"

# shrunk CASE: the polygon it shrank to has 4 edges at most, and the page's link carries it.
shrunk() {
  /usr/bin/python3 - "$work/out" <<'EOF' || fail "$1: not shrunk, or the link is not its data: $out"
import base64, re, sys, zlib
text = open(sys.argv[1], encoding="utf-8").read().replace("\r", "")
data = re.search(r"; its data\.txt:\n((?:  .*\n)*)", text).group(1)
data = "".join(line[2:] + "\n" for line in data.splitlines())
assert 1 <= data.count("\n") <= 4, data
link = re.search(r"^The page with this polygon: http://127\.0\.0\.1:8000/#data=(\S+)$", text, re.M)
carried = zlib.decompress(base64.urlsafe_b64decode(link.group(1) + "=" * (-len(link.group(1)) % 4)))
assert carried.decode() == data, (carried, data)
EOF
}
expect "--hunt rounding" 1 "Hunting with seed 3: $taught cases that teach, then 1,000 polygons \
made from the seed, for 60 s at most; each run for 10 s at most." --seed 3 --hunt "$fill" round
grep -qE "^The first case that failed, of [0-9,]+ cases tried in [0-9.]+ s: Case 1, \
examples/data\.txt \(The example triangle\), one that teaches\. On it, its trace differs from \
the fill's\.$" <<<"$out" ||
  fail "--hunt rounding: not the first case: $out"
grep -q "rounded to the nearest whole number\.$" <<<"$out" || fail "--hunt rounding: no rule: $out"
says "--hunt rounding" "To hunt again the same way: scanfill --seed 3 --hunt $fill round"
shrunk "--hunt rounding"
expect "--hunt a vertex twice" 1 "Hunting with seed 3: $taught cases that teach, then 1,000 \
polygons made from the seed, for 60 s at most; each run for 10 s at most." --seed 3 --hunt "$fill" twice
grep -q "draws no span, but their trace draws one there\.$" <<<"$out" &&
  grep -q ": one value, counted once\. " <<<"$out" || fail "--hunt a vertex twice: no rule: $out"
shrunk "--hunt a vertex twice"
crash="signal 11 (Segmentation fault)"
[ ${#wine[@]} -gt 0 ] && crash="exception 0xC0000005 (an access violation)"
expect "--hunt a crash" 1 "Hunting with seed 3: $taught cases that teach, then 1,000 polygons \
made from the seed, for 60 s at most; each run for 10 s at most." --seed 3 --hunt "$fill" crash
says "--hunt a crash" "On it, it crashed: it was ended by $crash."
says "--hunt a crash" "Its standard error began:"
says "--hunt a crash" "  row 0: a crossing without its pair"
shrunk "--hunt a crash"
expect "--hunt a hang" 1 "Hunting with seed 3: $taught cases that teach, then 1,000 polygons \
made from the seed, for 60 s at most; each run for 1 s at most." --seed 3 --timeout 1 --hunt \
  "$fill" hang
says "--hunt a hang" "On it, it did not end within 1 s, and was ended then, with all it had started."
says "--hunt a hang" "  100 200 200 200"
expect "--hunt nothing printed" 1 "Hunting with seed 3: $taught cases that teach, then 1,000 \
polygons made from the seed, for 60 s at most; each run for 10 s at most." --seed 3 --hunt "$fill" silent
says "--hunt nothing printed" "On it, it printed nothing, and ended with status 0."
says "--hunt nothing printed" "  (empty)"
run --hunt no-such-program
[ "$status" = 2 ] || fail "--hunt of no program: exit status $status, not 2"
grep -qE "^scanfill: cannot run no-such-program: (command not found|No such file or directory)$" \
  <<<"$errors" || fail "--hunt of no program: '$errors'"
# No temporary folder is left behind.
if [ ${#wine[@]} -eq 0 ]; then
  left=$(ls -A "$work/tmp")
else
  (cd "$run_dir" && wine cmd /c echo %TEMP% >"$work/temp" 2>/dev/null)
  temporary=$(winepath -u "$(tr -d '\r\n' <"$work/temp")")
  left=$(ls -d "$temporary"/scanfill-hunt-* 2>/dev/null)
fi
[ -z "$left" ] || fail "--hunt left temporary folders: $left"

# --help says both.
expect "--help" 0 "Usage: scanfill [QT-OPTION]..." --help
for option in --check --diff --json --hunt --page; do
  grep -q -- "^  $option " <<<"$out" || fail "--help: no line says what $option does"
done

end_test "--check and --hunt answer as worked out: traces, pictures, folders, JSON, hunts"
