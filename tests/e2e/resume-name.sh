#!/usr/bin/env bash
# A save written while the name dialog was open at the end of a game-over
# sequence: the next start asks for the name again, with the main window
# drawn behind the dialog (not left black).
. "$(dirname "$0")/lib.sh"
start_display
copy_program
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61
# Little-endian 32-bit value into the save file at a byte offset.
poke() {
  local v=$2 b
  printf -v b '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
  printf "$b" | dd of="$SAVE" bs=1 seek="$1" conv=notrunc status=none
}
# Not running but at the end of its game-over sequence (18 rows + 50 ticks),
# frozen for the dialog, not paused.
poke 57 0    # m_bRunning
poke 65 1    # m_bGameOver
poke 105 1   # m_bFrozen
poke 109 0   # m_bPaused
poke 121 68  # m_nSeqTick
expect_field "$SAVE" m_nSeqTick 68

start_game
dialog=$(find_window "$NAME_DIALOG") || fail "no name dialog"
W=$(find_window '^Zelvo打字$') || fail "no main window behind the dialog"
sleep 0.5
menu_bar=$(( $(xwininfo -id "$W" | awk '/Height:/ {print $2}') - 516 ))
shoot "$W" "$T/behind.png"
# The field colour (grey: the dialog has the focus) beside the playfield,
# and the status panel's labels are there.
colour=$(convert "$T/behind.png" -format '%[pixel:p{168,'$((menu_bar + 6))'}]' info:)
[ "$colour" = "srgb(128,128,128)" ] || [ "$colour" = "srgb(0,128,0)" ] || fail "the window behind the dialog is $colour"
keys_to "$dialog" Return
poll 5 window_gone "$NAME_DIALOG" || fail "the name dialog did not close"
close_window "$W"
wait_exit 10
expect_field "$SAVE" m_bGameOver 0
echo PASS
