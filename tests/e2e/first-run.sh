#!/usr/bin/env bash
# First start without a save file: the first-run question comes before the
# main window; No brings the OK box; F1 starts the countdown; closing the
# window writes the save file.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
start_game

find_window '^Marlune$' 10 >/dev/null || fail "no first-run question"
window_gone '^Zelvo打字$' || fail "the main window showed before the question was answered"
answer_box n
answer_box Return

W=$(main_window) || fail "no main window"
read -r width height < <(xwininfo -id "$W" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
[ "$width" -eq 670 ] || fail "window is $width wide"
# The view's 516 rows below a one-line menu bar.
[ "$height" -gt 530 ] && [ "$height" -lt 560 ] || fail "window is $height high"

# The countdown draws its white number in the otherwise green playfield.
white_in_playfield() {
  shoot "$W" "$T/shot.png"
  local mean
  mean=$(convert "$T/shot.png" -crop 490x400+170+$((height - 516 + 50)) -fill black +opaque white -format '%[fx:mean]' info:)
  [ "$mean" != 0 ]
}
white_in_playfield && fail "white in the playfield before F1"
keys_to "$W" F1
poll 5 white_in_playfield || fail "F1 showed no countdown"

close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
[ -f "$SAVE" ] || fail "no save file written on close"
expect_field "$SAVE" m_nSaveCount 1
expect_field "$SAVE" m_nGameCount 1
expect_field "$SAVE" m_nSavedVersion 1722
echo PASS
