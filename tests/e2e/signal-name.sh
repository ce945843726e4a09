#!/usr/bin/env bash
# Every way out keeps the same things. SIGTERM during play keeps the running
# game's characters, which come with its row when it ends in a later run. A
# signal while the name dialog is open after a lost game saves the game-over
# state and records nothing: each start asks again, and the game is
# recorded once, when the player answers.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
HISTORY=$PROG/history.sqlite
# Row 0 reads "abcdefgh", every other block "z"; saved once before.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68
# Little-endian 32-bit value into the save file at a byte offset.
poke() {
  local v=$2 b
  printf -v b '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
  printf "$b" | dd of="$SAVE" bs=1 seek="$1" conv=notrunc status=none
}
games() { "$BUILD/marlune-data" history "$HISTORY" 2>/dev/null | grep -c . || true; }

start_game
W=$(main_window) || fail "no main window"
keys_to "$W" F4
type_to "$W" ab
sleep 0.3
kill -TERM "$APP_PID"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after SIGTERM during play"
expect_field "$SAVE" m_nGot 2
[ "$(games)" -eq 0 ] || fail "a game still in progress was recorded"

# The game as a lost one at the end of its game-over sequence (18 rows + 50
# ticks), frozen for the dialog: the next start asks for the name.
poke 57 0    # m_bRunning
poke 65 1    # m_bGameOver
poke 105 1   # m_bFrozen
poke 109 0   # m_bPaused
poke 121 68  # m_nSeqTick
for run in 1 2; do
  start_game
  D=$(find_window "$NAME_DIALOG" 15) || fail "no name dialog (run $run)"
  if [ -n "${MARLUNE_E2E_SHOTS:-}" ] && [ $run -eq 1 ]; then
    sleep 0.5
    shoot "$D" "$MARLUNE_E2E_SHOTS/signal-name-dialog.png"
    shoot "$(main_window)" "$MARLUNE_E2E_SHOTS/signal-name-window.png"
  fi
  kill -TERM "$APP_PID"
  wait_exit 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after SIGTERM in the name dialog (run $run)"
  expect_field "$SAVE" m_bGameOver 1
  [ "$(games)" -eq 0 ] || fail "the dialog closed by SIGTERM recorded a game (run $run): $("$BUILD/marlune-data" history "$HISTORY")"
done

start_game
D=$(find_window "$NAME_DIALOG" 15) || fail "no name dialog after two signals"
type_to "$D" Tess
keys_to "$D" Return
poll 5 window_gone_id "$D" || fail "the name dialog did not close"
history_has_rows() { [ "$(games)" -ge 1 ]; }
poll 10 history_has_rows || fail "the answered game was not recorded"
W=$(main_window) || fail "no main window after the dialog"
close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
rows=$("$BUILD/marlune-data" history "$HISTORY")
[ "$(games)" -eq 1 ] || fail "expected one game, found: $rows"
for want in '"got": 2' '"name": "Tess"'; do
  case $rows in *"$want"*) ;; *) fail "the game lacks $want: $rows" ;; esac
done
chars=$("$BUILD/marlune-data" history --chars "$HISTORY")
expected='{"char": "a", "right": 1, "wrong": 0, "skipped": 0}
{"char": "b", "right": 1, "wrong": 0, "skipped": 0}'
[ "$chars" = "$expected" ] || fail "characters: $chars"
echo PASS
