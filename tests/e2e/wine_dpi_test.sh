#!/bin/bash
# End-to-end test of the Windows program on displays of high DPI, under Wine. At 96, 144 and
# 192 DPI (100, 150 and 200 %), set where Wine reads it, the form is shown enlarged by the whole
# factor the display's scale rounds to: its client area is 840x446 times the factor in the
# screen's pixels, the drawing area and the button are where the factor puts them, the text in
# the button is as large as the factor makes it, and the triangle's picture, half-way and
# finished, is the one of 96 DPI enlarged, each picture pixel a square of one colour. Then the
# form is told, as Windows tells a window moved to a display of another DPI, that its DPI has
# changed, and it lays itself out again. (Wine itself moves no window between displays of
# different DPI. Nor is a move while minimized tested: Wine restores an iconified window to the
# size its window manager kept for it.)
#
# usage: wine_dpi_test.sh SCANFILL_EXE XPROBE WINEPREFIX WINPROBE_EXE   (KEEP=1 keeps the logs)
# WINEPREFIX is the test's own, made if it does not exist: the test changes its DPI.
# Exit status: 0 passed, 1 failed, 77 skipped (a tool or the probe missing).
set -uo pipefail

source "$(dirname "$0")/opening.sh"
expect_arguments $# "SCANFILL_EXE XPROBE WINEPREFIX WINPROBE_EXE" 4
need_tools Xvfb openbox xdotool xprop wine wineserver
need_probe "$2"
scanfill=$(realpath "$1")
probe=$(realpath "$2")
prefix=$(realpath -m "$3")
winprobe=$(realpath "$4")
session=$(dirname "$0")/../../tools/wine-session.sh

source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/triangle.sh"
source "$(dirname "$0")/form1.sh"
open_work

# A screen that holds the form at 200 %, 1680x892 and its frame.
at_exit stop_x
start_xvfb "$work" 1920x1200 || fail "no X server could be started: $(cat "$work/xvfb.log")"
start_openbox "$work" || fail "openbox did not start: $(cat "$work/openbox.log")"
at_exit "$session" stop "$prefix"
"$session" start "$prefix" || fail "the Wine session did not start: $(tail -n 5 "$prefix.log")"
source "$(dirname "$0")/../../tools/wine-env.sh"
wine_environment "$prefix"

# set_dpi DPI: the DPI of the display, for the programs started from now on. Wine reads it from
# the user's desktop settings as each program starts.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >"$work/reg.log" 2>&1 || fail "LogPixels could not be set: $(cat "$work/reg.log")"
}

run_dir=$work/run
mkdir "$run_dir"
printf '%s\n' "$triangle" >"$run_dir/data.txt"

# start_program: runs the program on the triangle; sets program (its pid) and window (the X
# window of its client area), and width and height (the client area's size).
start_program() {
  (cd "$run_dir" && exec wine "$scanfill" </dev/null >"$run_dir/stdout" 2>"$run_dir/stderr") &
  program=$!
  read -r window _ _ width height < <("$probe" find Form1 "$program" 20000) ||
    fail "no viewable window titled Form1 within 20 s"
}

# expect_client_size SCALE: within 5 s the client area is 840x446 times SCALE in the screen's
# pixels; from then on the form's coordinates are taken at that factor.
expect_client_size() {
  local wanted=$((840 * $1))x$((446 * $1))
  for _ in $(seq 100); do
    read -r _ _ _ width height < <("$probe" find Form1 "$program" 1000)
    [ "$width"x"$height" = "$wanted" ] && break
    sleep 0.05
  done
  [ "$width"x"$height" = "$wanted" ] || fail "client area is ${width}x$height, not $wanted"
  set_form_origin 0 0 "$1"
}

# area_is_exact: the pixels just outside the drawing area, all round, are none of them white or
# red. With the picture inside it checked, this shows the area is 648x392 times the factor at
# (16,16) times the factor.
area_is_exact() {
  local across=$((area_w + 2))
  {
    "$probe" runs "$window" $((area_x - 1)) $((area_y - 1)) "$across" 1
    "$probe" runs "$window" $((area_x - 1)) $((area_y + area_h)) "$across" 1
  } | awk -v end=$((across - 1)) '$2 == 0 && $3 == end && $4 != "ff0000" { n++ }
      END { exit !(n == 2 && NR == 2) }' || return 1
  {
    "$probe" runs "$window" $((area_x - 1)) "$area_y" 1 "$area_h"
    "$probe" runs "$window" $((area_x + area_w)) "$area_y" 1 "$area_h"
  } | awk -v h="$area_h" '$4 != "ff0000" { n++ } END { exit !(n == 2 * h && NR == 2 * h) }'
}

# button_text: "W H" of the smallest rectangle holding the dark pixels of the button's text.
# The button's border and its focus rectangle lie within 4 screen pixels of its edge, so they
# are left out; the text must not touch the edges of what is left, where it would be cut off.
button_text() {
  local inset=$((4 * scale))
  local x=$((button_x - 52 * scale + inset)) y=$((button_y - 16 * scale + inset))
  local w=$((104 * scale - 2 * inset)) h=$((32 * scale - 2 * inset))
  "$probe" runs "$window" "$x" "$y" "$w" "$h" | awk -v w="$w" -v h="$h" '
    substr($4, 1, 1) < "8" && substr($4, 3, 1) < "8" && substr($4, 5, 1) < "8" {
      if (n++ == 0) { top = $1; left = $2; right = $3 }
      bottom = $1
      if ($2 < left) left = $2
      if ($3 > right) right = $3
    }
    END {
      if (n == 0 || top == 0 || left == 0 || bottom == h - 1 || right == w - 1) exit 1
      print right - left + 1, bottom - top + 1
    }'
}

# wait_button_text [EXPECTED]: button_text once the button shows its text (and that text is
# EXPECTED, if given): a window just shown, or laid out anew at another DPI, may not have painted
# its button yet. Fails after 20 s, far beyond any honest repaint.
wait_button_text() {
  local text
  for _ in $(seq 400); do
    if text=$(button_text) && { [ $# -eq 0 ] || [ "$text" = "$1" ]; }; then
      echo "$text"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# expect_picture WHEN: the finished triangle, enlarged by the factor, fills the drawing area.
expect_picture() {
  wait_pixel 150 50 ff0000 10000 || fail "$1, the outline's apex did not appear within 10 s"
  snapshot "$work/picture"
  is_complete "$work/picture" || fail "$1, the picture is not the triangle enlarged $scale times"
  area_is_exact || fail "$1, the drawing area is not 648x392 times $scale at (16,16) times $scale"
}

# close_program: closes the window as its user would; the program ends with 0.
close_program() {
  "$probe" close "$window"
  wait "$program" || fail "the program exited with $?"
  program=
}

# --- At each DPI, from the start ---------------------------------------------------------------

# The DPIs and the factors they round to, worked out by hand: the display's scale, DPI / 96, to
# the nearest whole number, a half upwards.
for dpi_case in "96 1" "144 2" "192 2"; do
  read -r dpi factor <<<"$dpi_case"
  set_dpi "$dpi"
  start_program
  expect_client_size "$factor"
  size[dpi]="${width}x$height"
  pass "at $dpi DPI the client area is ${width}x$height, 840x446 times $factor"

  text=$(wait_button_text) || fail "at $dpi DPI the button's text does not fit in the button"
  read -r text_w text_h <<<"$text"
  if [ "$dpi" = 96 ]; then
    text_at_96=$text
  else
    # The font is the one of 96 DPI at the factor, so the text is that many times as large,
    # give or take a pixel of the factor for each glyph's own fit to the screen's pixels.
    read -r w96 h96 <<<"$text_at_96"
    for pair in "$text_w $w96" "$text_h $h96"; do
      read -r now then <<<"$pair"
      ((now >= then * factor - factor && now <= then * factor + factor)) ||
        fail "at $dpi DPI the button's text is $text, not $text_at_96 times $factor"
    done
  fi
  # 144 and 192 DPI round to the same factor, and so show the same text.
  if [ "$dpi" = 192 ]; then
    [ "$text" = "$text_at_144" ] || fail "the button's text is $text at 192 DPI, $text_at_144 at 144"
    text_at_192=$text
  fi
  text_at_144=$text
  pass "at $dpi DPI the button's text fits in it, its dark pixels ${text_w}x$text_h"

  click_button
  wait_pixel "$(span_left 100)" 100 ff0000 10000 || fail "at $dpi DPI row 100 was not filled"
  snapshot "$work/half"
  rows=$(is_partial "$work/half") || {
    show_partial_diff "$work/half"
    fail "at $dpi DPI half-way the picture is not the first spans enlarged $factor times"
  }
  expect_picture "at $dpi DPI"
  pass "at $dpi DPI the picture half-way (rows 51..$((50 + rows))) and finished is exact, each picture pixel ${factor}x$factor screen pixels"
  close_program
done

# --- Moved to a display of another DPI ---------------------------------------------------------

set_dpi 96
start_program
expect_client_size 1
click_button
expect_picture "at 96 DPI"

# move_to DPI: the form is told that it is now on a display of DPI.
move_to() {
  wine "$winprobe" dpi Form1 "$1" >"$work/winprobe.log" 2>&1 ||
    fail "the move to $1 DPI could not be told: $(cat "$work/winprobe.log")"
}

move_to 192
expect_client_size 2
expect_picture "moved to 192 DPI"
wait_button_text "$text_at_192" >/dev/null ||
  fail "moved to 192 DPI the button's text is $(button_text), not $text_at_192 as at 192 DPI"
pass "moved to 192 DPI the form is 1680x892 with the picture enlarged twice and the text of 192 DPI"

# The button is where the factor put it: a click there runs the fill again, from a white area.
click_button
wait_pixel 150 50 ffffff 5000 || fail "moved to 192 DPI a click on the button started no run"
expect_picture "after a run at 192 DPI"
pass "moved to 192 DPI a click on the button runs the fill into the enlarged picture"

move_to 96
expect_client_size 1
expect_picture "moved back to 96 DPI"
wait_button_text "$text_at_96" >/dev/null ||
  fail "moved back to 96 DPI the button's text is $(button_text), not $text_at_96"
pass "moved back to 96 DPI the form is 840x446 again, as at the start"
close_program

echo "client areas: 96 DPI ${size[96]}, 144 DPI ${size[144]}, 192 DPI ${size[192]}"
