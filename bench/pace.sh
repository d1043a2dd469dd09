# shellcheck shell=bash
# Sourced by bench/window_pace.sh and bench/wine_pace.sh: how the program's start-up and pace
# are measured through the X server with the probe ($probe), whatever runs the program. Each
# measurement appends one number a run to a file in $work.

# median FILE [DECIMALS]: the middle of the numbers in FILE (the mean of the two middle ones for
# an even count); minimum and maximum likewise. One decimal unless told otherwise.
median() {
  sort -g "$1" | awk -v d="${2:-1}" '{ v[NR] = $1 }
    END { printf "%.*f", d, (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'
}
minimum() { sort -g "$1" | awk -v d="${2:-1}" 'NR == 1 { printf "%.*f", d, $1 }'; }
maximum() { sort -g "$1" | awk -v d="${2:-1}" '{ m = $1 } END { printf "%.*f", d, m }'; }

# measure_startup RUNS TIMEOUT_MS COMMAND...: from starting the program to its window being
# viewable ($work/viewable) and painted ($work/painted). Each program is ended before the next
# one starts, and its window has gone.
measure_startup() {
  local runs=$1 timeout=$2 pid viewable painted
  shift 2
  for _ in $(seq "$runs"); do
    read -r pid viewable painted < <("$probe" start Form1 "$timeout" "$@" 2>>"$work/startup.log")
    echo "$viewable" >>"$work/viewable"
    echo "$painted" >>"$work/painted"
    kill "$pid"
    while "$probe" find Form1 "$pid" >/dev/null; do sleep 0.01; done
  done
}

# measure_pace RUNS WINDOW: runs of the example triangle (149 spans, so 149 pauses of 10 ms) in
# the program's window, from the click on its button to the outline on the screen ($work/run),
# from the first span to the outline ($work/first_to_outline) and a span's share
# ($work/per_span). The run's end is the apex of the outline (150,50), which only the outline
# draws; the first wait sees that pixel white, i.e. the run's clear on the screen, so the later
# waits cannot be satisfied by the previous run's picture.
measure_pace() {
  local x=16 y=16 first outline # the drawing area in the client area
  for _ in $(seq "$1"); do
    "$probe" time "$2" 724 64 10000 \
      $((x + 150)) $((y + 50)) ffffff \
      $((x + 149)) $((y + 51)) ff0000 \
      $((x + 150)) $((y + 50)) ff0000 >"$work/times"
    { read -r _; read -r first; read -r outline; } <"$work/times"
    echo "$outline" >>"$work/run"
    awk -v a="$first" -v b="$outline" 'BEGIN { print b - a }' >>"$work/first_to_outline"
    awk -v a="$outline" 'BEGIN { print a / 149 }' >>"$work/per_span"
  done
}

# table_row TITLE FILE [DECIMALS] [TARGET]: a Markdown row of the median, minimum and maximum.
table_row() {
  echo "| $1 | $(median "$2" "${3:-1}") ms | $(minimum "$2" "${3:-1}") ms |" \
    "$(maximum "$2" "${3:-1}") ms | ${4:-—} |"
}
