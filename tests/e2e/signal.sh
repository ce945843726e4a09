#!/usr/bin/env bash
# A termination signal (as at shut-down) ends the program through the
# close-time save, also while a question is open.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
"$HERE/make-save.sh" "$SAVE" 0 1 42 42 0 7A 61

start_game
main_window >/dev/null || fail "no main window"
kill -TERM "$APP_PID"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after SIGTERM"
expect_field "$SAVE" m_nSaveCount 2
expect_field "$SAVE" m_nScore 42

# The first-run question is open: the state is saved all the same.
rm "$SAVE"
start_game
find_window '^Marlune$' 10 >/dev/null || fail "no first-run question"
kill -TERM "$APP_PID"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after SIGTERM"
expect_field "$SAVE" m_nSaveCount 1
echo PASS
