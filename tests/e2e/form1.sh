# shellcheck shell=bash
# Sourced by the end-to-end tests: the window Form1 as a person at the screen sees it, through
# the probe. Set probe (the xprobe program), work (a scratch directory), window (the X window
# that shows the form) and, where the form is not at that window's origin, form_x and form_y
# (the form's client area within the window).

form_x=${form_x:-0} form_y=${form_y:-0}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Coordinates of the drawing area and of the button's middle, where a person clicks, in the X
# window. set_form_origin X Y [SCALE] moves them with the form and lays them out as a display of
# high DPI shows the form, enlarged by the whole factor SCALE (1 unless given).
set_form_origin() {
  form_x=$1 form_y=$2 scale=${3:-1}
  area_x=$((form_x + 16 * scale)) area_y=$((form_y + 16 * scale))
  area_w=$((648 * scale)) area_h=$((392 * scale))
  button_x=$((form_x + (672 + 104 / 2) * scale)) button_y=$((form_y + (48 + 32 / 2) * scale))
}
set_form_origin "$form_x" "$form_y"

# wait_pixel X Y COLOUR TIMEOUT_MS: X and Y are in pixels of the picture.
wait_pixel() {
  "$probe" wait "$window" $((area_x + $1 * scale)) $((area_y + $2 * scale)) "$3" "$4" >/dev/null
}
snapshot() { "$probe" runs "$window" "$area_x" "$area_y" "$area_w" "$area_h" >"$1"; }
click_button() { "$probe" click "$window" "$button_x" "$button_y"; }

# settle [X Y W H]: returns once the program has handled all the input given it so far and the
# work that input began is over (xprobe settle: a press of button1, let go beside it, which
# clicks nothing). With a rectangle of the X window, sets settled to "same" if it showed the
# same meanwhile, "changed" if not. The bound only catches a program that never takes input.
settle() {
  local button=($((form_x + 672 * scale)) $((form_y + 48 * scale)) $((104 * scale)) $((32 * scale)))
  local beside=($((form_x + (672 + 104 + 8) * scale)) "$button_y")
  read -r _ settled < <("$probe" settle "$window" "${button[@]}" "${beside[@]}" 60000 "$@") ||
    fail "the program did not take a press within 60 s"
}

# expect_one_more_run START_MS HOW: a run is under way and one more was asked for (HOW) while it
# ran. The screen shows the fill growing, then starting again from fewer rows to the complete
# picture, and no third run follows: a run asked for meanwhile would begin as soon as the second
# ends, ahead of any newer input, and clear the area before the program takes a press made now.
# Two runs take at least 2 x 149 x 10 ms from START_MS.
expect_one_more_run() {
  local most=0 refilled=0 elapsed_ms
  for _ in $(seq 400); do
    snapshot "$work/again"
    if rows=$(is_partial "$work/again"); then
      [ "$rows" -lt $((most - 10)) ] && refilled=1
      [ "$rows" -gt "$most" ] && most=$rows
    elif is_complete "$work/again" 2>/dev/null; then
      [ "$refilled" = 1 ] && break
    else
      show_partial_diff "$work/again"
      fail "during the runs the screen showed neither the first spans nor the whole picture"
    fi
    sleep 0.02
  done
  elapsed_ms=$(($(now_ms) - $1))
  [ "$refilled" = 1 ] || fail "no second run after $2: the fill never started again"
  is_complete "$work/again" || fail "the second run did not end in the complete picture"
  [ "$elapsed_ms" -ge 2980 ] || fail "two runs took $elapsed_ms ms, less than 2 x 1490 ms"
  settle "$area_x" "$area_y" "$area_w" "$area_h"
  [ "$settled" = same ] || fail "a third run started after $2"
  pass "$2 during a run gives one more complete run ($elapsed_ms ms for both)"
}

