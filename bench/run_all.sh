#!/usr/bin/env bash
# Builds the benchmarks in their own build directory and reproduces every figure of
# docs/PERFORMANCE.md: the fill against its baseline, the longest work between keep-alive calls,
# the peak memory of a million edges, the window's start-up, pace and liveness, its pace and
# crispness under Wayland, what scanfill --trace costs beyond the fill, and what --check and
# --hunt cost.
#
# Usage: bench/run_all.sh [BUILD_DIR]   (BUILD_DIR defaults to build-bench in the source tree)
# The baselines walk every row over every edge and take about a minute in all.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build-bench}

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DSCANFILL_BENCH=ON \
  -DSCANFILL_TESTS=OFF -DSCANFILL_WINDOW=OFF >/dev/null
cmake --build "$build_dir" --target fill_bench memory_peak keep_alive_gaps trace_bench check_bench -j2

echo "== Machine"
echo "$(nproc) processors: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"

echo "== Fill against the baseline (summary table at the end)"
status=0
"$build_dir/bench/fill_bench" --benchmark_color=false || status=$?

echo "== Longest work between keep-alive calls (target: at most 20 ms)"
"$build_dir/bench/keep_alive_gaps" || status=$?

echo "== Peak memory, a million edges through loadEdges and scanFill (target: below 160 MB)"
for shape in scattered circle stacked; do
  "$build_dir/bench/memory_peak" "$shape"
done

# The window's figures need the program and the test probe that drives it, built apart.
if [ -x "$source_dir/bench/window_pace.sh" ]; then
  echo "== Window start-up, pace and liveness"
  window_dir="$build_dir/window"
  cmake -S "$source_dir" -B "$window_dir" -DCMAKE_BUILD_TYPE=Release -DSCANFILL_WINDOW=ON \
    -DSCANFILL_TESTS=ON >/dev/null
  cmake --build "$window_dir" --target scanfill xprobe shotprobe -j2
  "$source_dir/bench/window_pace.sh" "$window_dir" || status=$?
  echo "== scanfill --trace against the fill alone, 100,000 and 1,000,000 edges (processor time)"
  "$build_dir/bench/trace_bench" 7 "$window_dir/scanfill" || status=$?
  echo "== scanfill --check of a trace against itself, against --trace (target: at most twice the"
  echo "   time, and the memory of --trace and their trace)"
  "$build_dir/bench/check_bench" 7 "$window_dir/scanfill" || status=$?
  echo "== scanfill --hunt against scanfill --trace (target: 1,000 cases a minute at least)"
  cmake --build "$window_dir" --target check_wrong_fill -j2
  "$source_dir/bench/hunt_pace.sh" "$window_dir/scanfill" "$window_dir/tests/check_wrong_fill" ||
    status=$?
  echo "== The window under Wayland (weston), natively and through XWayland"
  "$source_dir/bench/wayland_pace.sh" "$window_dir" || status=$?
fi

if [ "$status" -ne 0 ]; then
  echo "run_all: a target was missed or a measurement failed" >&2
fi
exit "$status"
