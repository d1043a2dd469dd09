# shellcheck shell=bash
# Sourced by the end-to-end tests: the example triangle, and the pictures its run must leave in
# the drawing area, worked out from the fill's rules and the line rule of the kept picture
# (platform/bitmap.h). Pictures are in the format of "xprobe runs": one line "ROW X0 X1 COLOUR"
# per run of non-white pixels, relative to the drawing area. On a display of high DPI the screen
# shows them enlarged by a whole factor, $scale (1 unless set), each picture pixel a square of
# scale x scale screen pixels of its colour; the snapshots compared here are of the screen.

# The triangle (100,200)-(150,50) and (200,200)-(150,50). Each edge loses its bottom row, so
# rows 51 to 199 meet both edges, at 150 - (y-50)/3 and 150 + (y-50)/3; the fill truncates both
# toward zero, which for these positive values is rounding down, and draws the span between
# them: 150 - ceil((y-50)/3) to 150 + floor((y-50)/3). Row 50 meets both edges at 150 only, one
# value, which draws nothing.
triangle='100 200 150 50
200 200 150 50'
span_left() { echo $((150 - (($1 - 50) + 2) / 3)); }

# first_spans LAST: the picture after the spans of rows 51..LAST.
first_spans() {
  local y
  for ((y = 51; y <= $1; y++)); do
    echo "$y $((150 - ((y - 50) + 2) / 3)) $((150 + (y - 50) / 3)) ff0000"
  done
}

# whole_picture: the fill and its outline, (100,199)-(150,50) and (199,199)-(150,50). An outline
# edge steps along y, and at row y covers the pixel nearest its exact x, 100 + (199-y)*50/149 on
# the left and 150 + (y-50)*49/149 on the right, a half going up; that pixel lies in the span or
# just beside it, so each row is one run. Row 50 holds only the apex, where both edges end.
whole_picture() {
  local y left right
  echo "50 150 150 ff0000"
  for ((y = 51; y <= 199; y++)); do
    left=$(((2 * (100 * 149 + (199 - y) * 50) + 149) / 298))
    right=$(((2 * (150 * 149 + (y - 50) * 49) + 149) / 298))
    ((left > 150 - ((y - 50) + 2) / 3)) && left=$((150 - ((y - 50) + 2) / 3))
    ((right < 150 + (y - 50) / 3)) && right=$((150 + (y - 50) / 3))
    echo "$y $left $right ff0000"
  done
}
whole=$(whole_picture)

# enlarge: the picture on standard input as the screen shows it, enlarged by $scale.
enlarge() {
  awk -v s="${scale:-1}" '{ for (i = 0; i < s; i++) print $1 * s + i, $2 * s, $3 * s + s - 1, $4 }'
}

# last_row SNAPSHOT: the last picture row the snapshot shows anything in, if any.
last_row() {
  local row
  row=$(tail -n 1 "$1" | cut -d ' ' -f 1)
  [ -n "$row" ] && echo $((row / ${scale:-1}))
}

# is_partial SNAPSHOT: the snapshot shows exactly the first spans of a run, top down, with
# nothing else (no outline, no stray pixel); prints how many rows are filled.
is_partial() {
  local last
  last=$(last_row "$1")
  [ -z "$last" ] && { echo 0; return 0; }
  [ "$last" -ge 51 ] && [ "$last" -le 199 ] &&
    diff -q <(first_spans "$last" | enlarge) "$1" >/dev/null && echo $((last - 50))
}

# show_partial_diff SNAPSHOT: how a snapshot differs from the first spans down to its last row.
show_partial_diff() {
  diff <(first_spans "$(last_row "$1")" | enlarge) "$1" | head -n 10
}

# is_complete SNAPSHOT: the snapshot shows the whole picture, white elsewhere; on standard error
# how it differs, if it does.
is_complete() {
  diff <(echo "$whole" | enlarge) "$1" | head -n 10 >&2
  diff -q <(echo "$whole" | enlarge) "$1" >/dev/null
}
