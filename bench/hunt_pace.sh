#!/usr/bin/env bash
# How fast scanfill --hunt goes: the cases a minute it tries against the program itself
# (`SCANFILL --trace` as COMMAND), none of which differs, for SECONDS (60 unless given); and,
# given WRONG (tests/check_wrong_fill, built with the tests), how long it takes to catch a wrong
# fill that rounds instead of truncating, and one that counts a vertex twice, and shrink what it
# found, and to how many edges. Targets: 1,000 cases a minute at least; each wrong fill caught
# and shrunk to 4 edges at most within 30 s.
#
# Usage: bench/hunt_pace.sh SCANFILL [WRONG [SECONDS]]
set -euo pipefail

scanfill=$(realpath "$1")
wrong=${2:+$(realpath "$2")}
seconds=${3:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

echo "$(nproc) processors; --hunt runs up to 16 cases at once"
"$scanfill" --seed 1 --cases 100000000 --seconds "$seconds" --hunt "$scanfill" --trace \
  >"$work/self.txt" || true
line=$(grep '^No case differed' "$work/self.txt") || { cat "$work/self.txt"; exit 1; }
cases=$(sed -E 's/^No case differed: ([0-9,]+) cases tried in ([0-9.]+) s.*/\1/; s/,//g' <<<"$line")
took=$(sed -E 's/.* tried in ([0-9.]+) s.*/\1/' <<<"$line")
pace=$(awk -v c="$cases" -v t="$took" 'BEGIN { printf "%d", c / t * 60 }')
echo "against itself: $cases cases in $took s, $pace cases a minute (target: 1,000 at least)"
[ "$pace" -ge 1000 ] || status=1

if [ -n "$wrong" ]; then
  for mode in round twice; do
    start=$(date +%s.%N)
    "$scanfill" --seed 1 --hunt "$wrong" "$mode" >"$work/$mode.txt" || true
    end=$(date +%s.%N)
    elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
    shrunk=$(sed -n 's/^Shrunk in \([0-9,]*\) runs from .* to \([0-9]*\) edges\{0,1\}.*/\2 edges, in \1 runs/p' \
      "$work/$mode.txt")
    edges=${shrunk%% *}
    echo "$mode: caught and shrunk to $shrunk, $elapsed s in all (target: 4 edges at most, 30 s)"
    if [ -z "$edges" ] || [ "$edges" -gt 4 ] || awk -v e="$elapsed" 'BEGIN { exit !(e > 30) }'; then
      status=1
      cat "$work/$mode.txt"
    fi
  done
fi
exit "$status"
