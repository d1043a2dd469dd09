#!/usr/bin/env bash
# Runs the tests of one build folder with CTest, as test.sh does for each build:
#
#   tools/run-tests.sh BUILD_DIR [CTEST_OPTION]...
#
# A test may skip itself when something it needs is missing (exit status 77, or GoogleTest's
# GTEST_SKIP), which is fine on a developer's machine. Where CI=true, as on CI, a skipped test
# fails the run instead: CI must have everything, and a run that skipped a test has not tested
# what it says. Each skipped test is then named on one line with the reason it gave.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [CTEST_OPTION]..." >&2
  exit 2
fi
build=$1
shift
if [ "${CI:-}" != true ]; then
  exec ctest --test-dir "$build" --output-on-failure "$@"
fi

# CTest writes each test's outcome and output there, skipped tests marked as such, and the whole
# output of the tests that passed: a program of GoogleTest's tests that skipped one of them
# under Wine or Node, where the program is one test, passes, and only its output says
# "[  SKIPPED ]".
results=Testing/results.xml
rm -f "$build/$results"
ctest --test-dir "$build" --output-on-failure --output-junit "$results" \
  --test-output-size-passed 100000000 "$@"

# The tests that skipped, one line each: "NAME: REASON", the reason being the first line of the
# test's output that speaks of skipping, or else CTest's own.
skipped=$(python3 - "$build/$results" <<'PYTHON'
import re, sys
import xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    output = case.findtext("system-out") or ""
    skip = case.find("skipped")
    said = [line.strip() for line in output.splitlines()
            if re.match(r"skipped: |\[  SKIPPED \] [^0-9]", line)]
    if skip is not None or said:
        print(f"{case.get('name')}: {said[0] if said else skip.get('message')}")
PYTHON
)
[ -z "$skipped" ] && exit 0
while IFS= read -r line; do
  echo "run-tests.sh: CI=true, and a test skipped, which fails the run here: $line" >&2
done <<<"$skipped"
exit 1
