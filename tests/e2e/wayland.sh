#!/usr/bin/env bash
# On a Wayland desktop (Weston) the game runs natively. The start-up check
# follows Qt's list of platforms: each in turn, the compositor's socket
# tried as the X server is, so that a list naming one that is not there
# falls back to the other, and a stale WAYLAND_DISPLAY is told as no
# display. A game resumed and typed in keeps what was typed when the
# compositor goes away, as at the end of a session: the save holds the game,
# the history its characters, and the program ends with the status of a
# normal close. Skipped without Weston or Qt's Wayland
# plug-in.
. "$(dirname "$0")/lib.sh"
have_wayland || { echo "SKIP: Weston or Qt's Wayland plug-in is not installed"; exit 77; }
start_display
start_weston
copy_program
# Row 0 reads "abcdefgh", every other block "z"; the game comes back paused.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68

# The playfield's green, nearly all of it: the main window is up on Weston.
game_on_weston() { weston_shows 150000 'srgb(0,128,0)'; }
# Starts the program with the environment given, sees it show its window
# through `shown`, and ends it by a signal.
expect_start() {
  local shown=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$PROG/marlune" >"$T/app.log" 2>&1 &
  APP_PID=$!
  poll 20 "$shown" || fail "no window with $*"
  kill -TERM "$APP_PID"
  wait_exit 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS with $*"
  poll 10 eval "! $shown" || fail "the window stayed after the end with $*"
}
on_x() { main_window 1 >/dev/null; }
expect_start on_x QT_QPA_PLATFORM='wayland;xcb' DISPLAY="$DISPLAY"
expect_start game_on_weston QT_QPA_PLATFORM='xcb;wayland' WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME"
expect_start game_on_weston WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME"
for platform in wayland 'wayland;xcb' ''; do
  status=0
  env -u DISPLAY QT_QPA_PLATFORM="$platform" WAYLAND_DISPLAY=gone-$$ "$PROG/marlune" >"$T/out" 2>"$T/err" || status=$?
  [ "$status" -eq 2 ] || fail "status $status with a stale WAYLAND_DISPLAY (QT_QPA_PLATFORM='$platform')"
  [ "$(wc -l <"$T/err")" -eq 1 ] && grep -q display "$T/err" || fail "not one line about the display: $(cat "$T/err")"
done
expect_field "$SAVE" m_nSaveCount 4

start_game_on_wayland
poll 20 game_on_weston || fail "the game's window did not appear on Weston"
# The game comes back paused, its PAUSE banner the only pure red; F4 resumes
# it, pressed again while the game stays paused: on a loaded machine Weston
# may take seconds to hand the game the keyboard, and a key before that is
# lost.
paused() { weston_shows 300 'srgb(255,0,0)'; }
poll 10 paused || fail "the game did not come back paused"
for try in $(seq 8); do
  xdotool windowfocus --sync "$WESTON_WINDOW"
  xdotool key F4
  poll 3 eval '! paused' && break
done
! paused || fail "F4 did not resume the game"
xdotool type --delay 100 abx
sleep 0.5
kill -TERM "$WESTON_PID"
wait_exit 20
WESTON_PID=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS when the compositor went away"
grep -q 'marlune: the connection to the display is lost' "$T/app.log" || fail "the program did not say why it ended"
expect_field "$SAVE" m_nSaveCount 5
expect_field "$SAVE" m_bRunning 1
expect_field "$SAVE" m_nGot 2
expect_field "$SAVE" m_nLost -1
expect_field "$SAVE" m_nCurCol 2
# The next start (on the X server here) resumes the game; ended through
# the name dialog, it is in the history with the characters typed before
# the compositor went away.
start_game
W=$(main_window) || fail "no main window after the compositor went away"
keys_to "$W" F4
keys_to "$W" F5
D=$(find_window "$NAME_DIALOG" 10) || fail "no name dialog"
keys_to "$D" Return
history_has_rows() { [ -n "$("$BUILD/marlune-data" history "$PROG/history.sqlite" 2>/dev/null)" ]; }
poll 10 history_has_rows || fail "the ended game was not recorded"
rows=$("$BUILD/marlune-data" history "$PROG/history.sqlite")
for want in '"got": 2' '"lost": -1'; do
  case $rows in *"$want"*) ;; *) fail "the game lacks $want: $rows" ;; esac
done
chars=$("$BUILD/marlune-data" history --chars "$PROG/history.sqlite")
expected='{"char": "a", "right": 1, "wrong": 0, "skipped": 0}
{"char": "b", "right": 1, "wrong": 0, "skipped": 0}
{"char": "c", "right": 0, "wrong": 1, "skipped": 0}'
[ "$chars" = "$expected" ] || fail "the history's characters: $chars"
echo PASS
