#!/usr/bin/env bash
# Without a window manager, nothing but the program hands the keyboard back:
# after the start-up boxes, the main window takes the function keys without
# a click, and again after a message box, the about box and the name dialog
# close. Esc does nothing on a Yes/No question. Online help with no program
# to open the page shows its address.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
# No browser or opener anywhere the program could look for one.
mkdir -p "$T/nothing"
unset BROWSER DEFAULT_BROWSER
PATH=$T/nothing "$PROG/marlune" >"$T/app.log" 2>&1 &
APP_PID=$!
answer_box n
answer_box Return
W=$(main_window) || fail "no main window"
poll 5 eval "xwininfo -id $W | grep -q IsViewable" || fail "main window not shown"
menu_bar=$(( $(xwininfo -id "$W" | awk '/Height:/ {print $2}') - 516 ))

white_in_playfield() {
  shoot "$W" "$T/shot.png"
  local mean
  mean=$(convert "$T/shot.png" -crop 490x400+170+$((menu_bar + 50)) -fill black +opaque white -format '%[fx:mean]' info:)
  [ "$mean" != 0 ]
}
windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l; }
shown=$(windows)
more_windows() { [ "$(windows)" -gt "$shown" ]; }
back_to_main() { poll 10 eval '[ "$(windows)" -eq "$shown" ]' || fail "$1 did not close"; }

# Keys go to wherever the keyboard is: no windowfocus from here on.
xdotool key F1
poll 5 white_in_playfield || fail "F1 after the start-up boxes did nothing"

# The restart question, once the countdown has run out (F1 does nothing
# before): Esc leaves it open; No answers it.
box=
for try in $(seq 30); do
  xdotool key F1
  box=$(find_window '^Marlune$' 1) && break
done
[ -n "$box" ] || fail "no restart question"
xdotool key Escape
sleep 0.5
xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || fail "Esc answered the restart question"
xdotool key n
back_to_main "the restart question"

xdotool key F8
poll 5 more_windows || fail "F8 after the question showed no about box"
xdotool key Escape
back_to_main "the about box"

# Online help with nothing to open it: a box with the address.
xdotool key F6
box=$(find_window '^Marlune$') || fail "F6 after the about box showed nothing"
shoot "$box" "$T/no-handler.png"
if command -v tesseract >/dev/null; then
  convert "$T/no-handler.png" -scale 300% "$T/no-handler-big.png"
  OMP_THREAD_LIMIT=1 tesseract "$T/no-handler-big.png" - 2>/dev/null | grep -q 'zelvo.test/help' || fail "the box does not show the address"
fi
xdotool key Return
back_to_main "the no-handler box"

xdotool key F5
find_window "$NAME_DIALOG" >/dev/null || fail "F5 after the box showed no name dialog"
xdotool type --delay 100 tester
xdotool key Return
back_to_main "the name dialog"

xdotool key F8
poll 5 more_windows || fail "F8 after the name dialog showed no about box"
xdotool key Escape
back_to_main "the about box"

close_window "$W"
wait_exit 10
expect_field "$SAVE" m_nGameCount 1
# Ended through the name dialog's OK (a Cancel would have let it go on).
expect_field "$SAVE" m_bRunning 0
echo PASS
