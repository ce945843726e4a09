#!/usr/bin/env bash
# A kill -9 right after a game that entered the high-score table: the save
# file was written when the game's end was settled, so the entry and the
# count of games are there, the next start brings back no game, and the
# game is in the history once.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
HISTORY=$PROG/history.sqlite
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68
games=$(field "$SAVE" m_nGameCount)

start_game
W=$(main_window) || fail "no main window"
keys_to "$W" F4
type_to "$W" abc
keys_to "$W" F5
D=$(find_window "$NAME_DIALOG" 10) || fail "no name dialog"
type_to "$D" Kim
keys_to "$D" Return
poll 5 window_gone_id "$D" || fail "the name dialog did not close"
# The entry as the data tool shows it (read whole first: grep -q would stop
# the tool part way).
saved_entry() {
  local info
  info=$("$BUILD/marlune-data" info "$SAVE" 2>/dev/null) && grep -q '"m_strName": "Kim", "m_nScore": 3,' <<<"$info"
}
poll 10 saved_entry || fail "the new high score is not in the save file"
expect_field "$SAVE" m_bRunning 0
expect_field "$SAVE" m_nSaveCount 1
sleep 0.5
shoot "$W" "$T/sheet.png"
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && cp "$T/sheet.png" "$MARLUNE_E2E_SHOTS/kill-score-before.png"
kill -KILL "$APP_PID"
wait_exit 10

start_game
W=$(main_window) || fail "no main window after the kill"
sleep 0.5
shoot "$W" "$T/after.png"
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && cp "$T/after.png" "$MARLUNE_E2E_SHOTS/kill-score-after.png"
close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
saved_entry || fail "the entry is gone after the next run"
expect_field "$SAVE" m_bRunning 0
expect_field "$SAVE" m_nGameCount "$games"
expect_field "$SAVE" m_nSaveCount 2
rows=$("$BUILD/marlune-data" history "$HISTORY")
[ "$(printf '%s\n' "$rows" | grep -c .)" -eq 1 ] || fail "expected one game, found: $rows"
case $rows in *'"name": "Kim"'*) ;; *) fail "the game lacks its name: $rows" ;; esac
echo PASS
