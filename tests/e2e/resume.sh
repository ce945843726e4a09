#!/usr/bin/env bash
# A game saved while running comes back paused; F3 does nothing while Skip
# is disabled; F4 resumes; typed characters change SCORE; F4 pauses again;
# Exit and the close button both write the save file.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
# Row 0 reads "abc...", every other block "z"; saved once before.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68

start_game
W=$(main_window) || fail "no main window (or a question was asked)"
# Paused: Skip is disabled, and typing counts nothing.
keys_to "$W" F3 Delete
type_to "$W" abc
keys_to "$W" F4
type_to "$W" abx
keys_to "$W" F4
type_to "$W" c
keys_to "$W" alt+g x
wait_exit 10
expect_field "$SAVE" m_nSaveCount 2
expect_field "$SAVE" m_nSkips 0
expect_field "$SAVE" m_nGot 2
expect_field "$SAVE" m_nLost -1
expect_field "$SAVE" m_nScore 1
expect_field "$SAVE" m_nCurCol 2
expect_field "$SAVE" m_bRunning 1

# The next start brings the game back paused: nothing typed counts.
start_game
W=$(main_window) || fail "no main window on the second start"
type_to "$W" c
close_window "$W"
wait_exit 10
expect_field "$SAVE" m_nSaveCount 3
expect_field "$SAVE" m_nScore 1
expect_field "$SAVE" m_nCurCol 2
echo PASS
