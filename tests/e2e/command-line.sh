#!/usr/bin/env bash
# A file named on the command line is opened as the document; a path that
# cannot be opened ends the program before any window shows.
. "$(dirname "$0")/lib.sh"
start_display
copy_program

start_game "$T/missing.ml"
wait_exit 10
[ "$EXIT_STATUS" -ne 0 ] || fail "a missing file let the program start"
grep -q "missing.ml" "$T/app.log" || fail "no word about the file that could not be opened"
window_gone . || fail "a window was shown"

# No save file beside the program, so the named file's game stays.
"$HERE/make-save.sh" "$T/named.ml" 0 5 77 80 -3 7A 61
start_game "$T/named.ml"
W=$(main_window) || fail "no main window (or a question was asked)"
[ "$(xdotool getwindowname "$W")" = "Zelvo打字" ] || fail "caption changed"
close_window "$W"
wait_exit 10
expect_field "$SAVE" m_nScore 77
expect_field "$SAVE" m_nSaveCount 6
echo PASS
