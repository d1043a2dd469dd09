#!/usr/bin/env bash
# Builds the fuzz target with clang in the given build directory and fuzzes the fill for a
# bounded time, starting from the test data files and the seeds in fuzz/seeds (numbers at the
# ends of the double range, rows where doubles are 2 apart). Fails on any finding; a finding is
# kept as BUILD_DIR/fuzz-findings/crash-*, leak-* or timeout-*, to be turned into a case in
# tests/data.
#
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]   (SECONDS defaults to 60)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCANFILL_FUZZ=ON -DSCANFILL_TESTS=OFF \
  -DSCANFILL_WINDOW=OFF -DSCANFILL_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target fill_fuzz -j2

# Every run writes its input to a data file in a temporary directory and the fill reads it
# back. On a disk file system truncating and rewriting that file costs as much as the rest of
# the run; a memory file system, where Linux offers one, about doubles the runs per second.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

# libFuzzer adds what it finds to the corpus, so it works on a copy of the seeds.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
shopt -s nullglob
cp "$source_dir"/tests/data/*.txt "$source_dir"/fuzz/seeds/*.txt "$corpus"/
cp "$source_dir"/examples/data.txt "$corpus"/example.txt
findings="$(cd "$build_dir" && pwd)/fuzz-findings"
mkdir -p "$findings"

log="$build_dir/fuzz.log"
status=0
# A single run taking 10 s is a hang: the target stops every run after a budget of spans and
# one of work, so no legitimate input needs more than a fraction of a second.
"$build_dir/fuzz/fill_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -dict="$source_dir/fuzz/fill.dict" -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 ||
  status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "fuzz: ${executions:-unknown} executions in $seconds s (log: $log)"
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "fuzz: FINDING (exit status $status), see $findings" >&2
  exit 1
fi
