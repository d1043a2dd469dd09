#!/bin/bash
# tools/run-tests.sh on a small CTest project of its own: without CI a test that skips itself
# (exit status 77, or GoogleTest's "[  SKIPPED ]" in a program that passes) lets the run pass;
# with CI=true it fails the run, with one line naming each skipped test and its reason; a run
# with nothing skipped passes either way, and a failing test fails it either way.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
run_tests=$source_dir/tools/run-tests.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# project NAME TEST...: a project whose tests are the named kinds: passes, fails, exits77 (says
# why, exit status 77, which the project calls a skip), gtestskip (a whole GoogleTest program
# that skipped one test and passed).
project() {
  local dir=$work/$1 kind
  shift
  mkdir -p "$dir"
  {
    echo 'cmake_minimum_required(VERSION 3.25)'
    echo 'project(skips NONE)'
    echo 'enable_testing()'
    for kind in "$@"; do
      case $kind in
        passes) echo 'add_test(NAME passes COMMAND sh -c "echo fine")' ;;
        fails) echo 'add_test(NAME fails COMMAND sh -c "exit 1")' ;;
        exits77)
          echo 'add_test(NAME exits77 COMMAND sh -c "echo \"skipped: Xvfb is not installed\"; exit 77")'
          echo 'set_tests_properties(exits77 PROPERTIES SKIP_RETURN_CODE 77)'
          ;;
        gtestskip)
          echo 'add_test(NAME gtestskip COMMAND sh -c "printf \"%s\\n\" \"[ RUN      ] Load.Folder\" \"[  SKIPPED ] Load.Folder (0 ms)\" \"[  PASSED  ] 0 tests.\" \"[  SKIPPED ] 1 test, listed below:\"")'
          ;;
      esac
    done
  } >"$dir/CMakeLists.txt"
  cmake -S "$dir" -B "$dir/build" >/dev/null || fail "the project $dir could not be configured"
}

# expect PROJECT CI STATUS [LINE]...: tools/run-tests.sh on the project with CI set to CI ends
# with STATUS (CTest's 8 when a test failed), and what it says itself on standard error is
# exactly the LINEs.
expect() {
  local name=$1 ci=$2 expected=$3 status err
  shift 3
  env CI="$ci" "$run_tests" "$work/$name/build" >"$work/out" 2>"$work/err"
  status=$?
  err=$(grep '^run-tests.sh:' "$work/err")
  [ "$status" = "$expected" ] || fail "$name with CI='$ci': exit status $status, not $expected"
  local lines=""
  [ $# -gt 0 ] && lines=$(printf '%s\n' "$@")
  [ "$err" = "$lines" ] || fail "$name with CI='$ci': standard error is
$err
instead of
$lines"
}

said="run-tests.sh: CI=true, and a test skipped, which fails the run here:"
project skipping passes exits77 gtestskip
project clean passes
project failing passes fails

expect skipping '' 0
expect skipping false 0
expect skipping true 1 "$said exits77: skipped: Xvfb is not installed" \
  "$said gtestskip: [  SKIPPED ] Load.Folder (0 ms)"
expect clean true 0
expect clean '' 0
expect failing '' 8
expect failing true 8

[ "$failures" -eq 0 ] && echo "ok - run-tests.sh lets a skip pass, except where CI=true"
