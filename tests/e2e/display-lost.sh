#!/usr/bin/env bash
# When the X server goes away under a running game (a crash, the end of a
# session without a session manager), what was typed is saved as at a
# termination signal before the program ends; a save that fails leaves the
# previous file as it was and ends with status 1.
. "$(dirname "$0")/lib.sh"
copy_program

# Starts the game on a fresh display (with a file-size limit: $1 blocks),
# resumes it, types, and takes the X server away.
play_and_lose_display() {
  start_display
  (ulimit -f "$1" && exec "$PROG/marlune") >"$T/app.log" 2>&1 &
  APP_PID=$!
  W=$(main_window) || fail "no main window (or a question was asked)"
  keys_to "$W" F4
  type_to "$W" abx
  sleep 0.3
  kill -TERM "$XVFB_PID"
  XVFB_PID=
  wait_exit 20
}

# Row 0 reads "abcdefgh", every other block "z"; the game comes back paused.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68
play_and_lose_display unlimited
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS when the X server went away"
grep -q 'marlune: the connection to the display is lost' "$T/app.log" || fail "the program did not say why it ended"
expect_field "$SAVE" m_nSaveCount 2
expect_field "$SAVE" m_nGot 2
expect_field "$SAVE" m_nLost -1

# The new file cannot be written whole (as on a full disk): the old one
# stays.
cp "$SAVE" "$T/before.sav"
play_and_lose_display 4
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS after a failed save"
grep -q "cannot save $SAVE: File too large" "$T/app.log" || fail "the failed save was not reported"
cmp -s "$SAVE" "$T/before.sav" || fail "the previous save file changed"
echo PASS
