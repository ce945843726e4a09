#!/usr/bin/env bash
# On a Wayland desktop (Weston) the game runs natively: a game resumed and
# typed in keeps what was typed when the compositor goes away, as at the end
# of a session, and the program ends with the status of a normal close.
# Skipped without Weston or Qt's Wayland plug-in.
. "$(dirname "$0")/lib.sh"
have_wayland || { echo "SKIP: Weston or Qt's Wayland plug-in is not installed"; exit 77; }
start_display
start_weston
copy_program
# Row 0 reads "abcdefgh", every other block "z"; the game comes back paused.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68

start_game_on_wayland
# The playfield's green, nearly all of it: the main window is up.
poll 20 weston_shows 150000 'srgb(0,128,0)' || fail "the game's window did not appear on Weston"
xdotool windowfocus --sync "$WESTON_WINDOW"
xdotool key --delay 100 F4
xdotool type --delay 100 abx
sleep 0.5
kill -TERM "$WESTON_PID"
wait_exit 20
WESTON_PID=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS when the compositor went away"
grep -q 'marlune: the connection to the display is lost' "$T/app.log" || fail "the program did not say why it ended"
expect_field "$SAVE" m_nSaveCount 2
expect_field "$SAVE" m_bRunning 1
expect_field "$SAVE" m_nGot 2
expect_field "$SAVE" m_nLost -1
expect_field "$SAVE" m_nCurCol 2
echo PASS
