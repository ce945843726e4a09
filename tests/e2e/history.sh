#!/usr/bin/env bash
# The history of a game played over two runs of the program: a game saved
# while running is resumed, typed (right and wrong), closed, resumed again
# and ended through the name dialog; `marlune-data history` then shows it
# once, with both runs' characters. A start-up opens neither the history
# file nor Qt Charts. F7 stays shut during play and opens the statistics
# window once the game has ended, loading its module from beside the
# program; after it the keys are the game's again. Without a module that
# loads, F7 says so in a box and the game goes on.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
HISTORY=$PROG/history.sqlite
# Row 0 reads "abcdefgh", every other block "z"; saved once before.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68

start_game
W=$(main_window) || fail "no main window (or a question was asked)"
keys_to "$W" F4
type_to "$W" abx
# While the game runs the statistics stay shut.
keys_to "$W" F7
sleep 0.5
window_gone '^成绩统计$' || fail "F7 opened the statistics during play"
close_window "$W"
wait_exit 10
[ -f "$HISTORY" ] || fail "no history file beside the save file"
[ -z "$("$BUILD/marlune-data" history "$HISTORY")" ] || fail "a game still in progress was recorded"

games=$(field "$SAVE" m_nGameCount)
start_game
W=$(main_window) || fail "no main window on the second start"
# The game in progress is resumed, but its kept counts wait for the first
# write: no history file open yet, and no Qt Charts.
sleep 0.5
! ls -l "/proc/$APP_PID/fd" | grep -q 'history\.sqlite' || fail "the history file is open at start-up"
! grep -q libQt6Charts "/proc/$APP_PID/maps" || fail "Qt Charts loaded at start-up"
keys_to "$W" F4
type_to "$W" cy
keys_to "$W" F5
D=$(find_window "$NAME_DIALOG" 10) || fail "no name dialog"
type_to "$D" Tester
keys_to "$D" Return
poll 5 window_gone_id "$D" || fail "the name dialog did not close"

# The row is written after the dialog has gone: wait for it.
history_has_rows() { [ -n "$("$BUILD/marlune-data" history "$HISTORY" 2>/dev/null)" ]; }
poll 10 history_has_rows || fail "the ended game was not recorded"
rows=$("$BUILD/marlune-data" history "$HISTORY")
[ "$(printf '%s\n' "$rows" | wc -l)" -eq 1 ] || fail "expected one game, found: $rows"
for want in '"group": 0' '"mode": "NORMAL"' '"score": 1' '"got": 3' '"lost": -2' '"skips": 0' '"rank": 0' \
  '"name": "Tester"'; do
  case $rows in *"$want"*) ;; *) fail "the game lacks $want: $rows" ;; esac
done
chars=$("$BUILD/marlune-data" history --chars "$HISTORY")
expected='{"char": "a", "right": 1, "wrong": 0, "skipped": 0}
{"char": "b", "right": 1, "wrong": 0, "skipped": 0}
{"char": "c", "right": 1, "wrong": 1, "skipped": 0}
{"char": "d", "right": 0, "wrong": 1, "skipped": 0}'
[ "$chars" = "$expected" ] || fail "characters: $chars"

# Between games F7 opens the statistics window, which shows the game.
keys_to "$W" F7
S=$(find_window '^成绩统计$' 10) || fail "F7 opened no statistics window"
grep -q "$PROG/marlune-stats.so" "/proc/$APP_PID/maps" || fail "the statistics module was not loaded from beside the program"
sleep 0.5
shoot "$S" "$T/statistics.png"
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && cp "$T/statistics.png" "$MARLUNE_E2E_SHOTS/statistics.png"
# Charts, not the empty page: many colours, not a plain dialog.
colours=$(convert "$T/statistics.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the statistics window shows no charts ($colours colours)"
keys_to "$S" Escape
poll 5 window_gone_id "$S" || fail "Esc did not close the statistics window"
# The keyboard is back with the game: F1 starts the next game at once.
xdotool key F1
sleep 0.5

close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
expect_field "$SAVE" m_bRunning 0
expect_field "$SAVE" m_nGameCount $((games + 1))

# The module gone, then a file that is no library in its place.
for broken in missing damaged; do
  case $broken in
  missing) rm "$PROG/marlune-stats.so"; said=找不到 ;;
  damaged) echo "not a library" >"$PROG/marlune-stats.so"; said=无法载入 ;;
  esac
  games=$(field "$SAVE" m_nGameCount)
  start_game
  W=$(main_window) || fail "no main window ($broken module)"
  keys_to "$W" F7
  box=$(expect_box 成绩统计窗口 "$said" stats)
  keys_to "$box" Return
  poll 5 window_gone_id "$box" || fail "the box did not close ($broken module)"
  window_gone '^成绩统计$' || fail "a statistics window opened ($broken module)"
  # The game goes on, with the keys: F1 starts a game.
  xdotool key F1
  sleep 0.5
  close_window "$W"
  wait_exit 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS ($broken module)"
  expect_field "$SAVE" m_nGameCount $((games + 1))
done
echo PASS
