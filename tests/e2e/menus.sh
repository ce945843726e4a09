#!/usr/bin/env bash
# The menu bar's keyboard mode (after Esc closes a menu opened with the
# mouse, letters pick menus until a second Esc) is no loss of focus: the
# view stays green, and after the second Esc typed letters reach the game,
# "g" included (it is the Game menu's letter). Leaving the window while the
# menu bar has the keys turns the view grey; coming back gives the game the
# keys, not the menu bar.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
# Row 0 reads "abcdefgh", every other block "z"; the game comes back paused.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 62 63 64 65 66 67 68

start_game
W=$(main_window) || fail "no main window (or a question was asked)"
keys_to "$W" F4
menu_bar=$(( $(xwininfo -id "$W" | awk '/Height:/ {print $2}') - 516 ))

# The playfield's colour at a point of the view that only the field colour
# covers (between the panel and the rows).
field_colour() {
  shoot "$W" "$T/shot.png"
  convert "$T/shot.png" -format '%[pixel:p{168,'$((menu_bar + 6))'}]' info:
}
expect_green() { [ "$(field_colour)" = "srgb(0,128,0)" ] || fail "$1: the view is $(field_colour), not green"; }
expect_grey() { [ "$(field_colour)" = "srgb(128,128,128)" ] || fail "$1: the view is $(field_colour), not grey"; }
popup_count() { xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l; }

expect_green "at the start"
windows=$(popup_count)
# Opens the Game menu with the mouse and closes it with Esc: menu mode.
enter_menu_mode() {
  xdotool mousemove --window "$W" 20 $((menu_bar / 2)) click 1
  poll 5 eval '[ "$(popup_count)" -gt "$windows" ]' || fail "the Game menu did not open"
  xdotool key Escape
  poll 5 eval '[ "$(popup_count)" -eq "$windows" ]' || fail "Esc did not close the menu"
}

enter_menu_mode
sleep 0.3
expect_green "in menu mode"
xdotool key Escape
sleep 0.3
expect_green "after the second Esc"
xdotool type --delay 100 abcdefgh
sleep 0.3
[ "$(popup_count)" -eq "$windows" ] || fail "typing opened a menu"

# Another window takes the keyboard while the menu bar has it.
enter_menu_mode
xlogo -geometry 100x100+0+0 >/dev/null 2>&1 &
OTHER_PID=$!
other=$(find_window '^xlogo$') || fail "no other window"
xdotool windowfocus --sync "$other"
sleep 0.3
expect_grey "with another window focused"
xdotool windowfocus --sync "$W"
sleep 0.3
expect_green "back in the window"
kill "$OTHER_PID" 2>/dev/null || true
poll 5 window_gone '^xlogo$' || fail "the other window stayed"
# Each letter is wrong now (the row goes on with "z"), none opens a menu.
xdotool type --delay 100 abcdefgh
sleep 0.3
[ "$(popup_count)" -eq "$windows" ] || fail "typing opened a menu after coming back"

close_window "$W"
wait_exit 10
expect_field "$SAVE" m_nGot 8
expect_field "$SAVE" m_nLost -8
echo PASS
