#!/usr/bin/env bash
# Yes to the first-run question opens the help page and asks nothing more;
# F6 opens it again during a game; a click on the maker's logo opens the home
# page, a click elsewhere drags the window.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
# The desktop's browser, as far as the program can tell: it notes each
# address it is asked to open.
cat >"$T/browser" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$T/opened"
SCRIPT
chmod +x "$T/browser"
export BROWSER=$T/browser DEFAULT_BROWSER=$T/browser

start_game
answer_box y
W=$(main_window) || fail "no main window after Yes"
window_gone '^Marlune$' || fail "a further box was shown"
poll 5 test -s "$T/opened" || fail "the help page was not opened"
keys_to "$W" F1
keys_to "$W" F6
poll 5 eval '[ "$(wc -l <"$T/opened")" -eq 2 ]' || fail "F6 did not open the help page"
[ "$(sort -u "$T/opened" | wc -l)" -eq 1 ] || fail "two different addresses: $(cat "$T/opened")"
grep -q '^https\?://' "$T/opened" || fail "not a web address: $(cat "$T/opened")"

# The logo's link area is (13, 404) to (147, 463) in the view, below the menu bar.
menu_bar=$(( $(xwininfo -id "$W" | awk '/Height:/ {print $2}') - 516 ))
xdotool mousemove --window "$W" 80 $((430 + menu_bar)) click 1
poll 5 eval '[ "$(wc -l <"$T/opened")" -eq 3 ]' || fail "the logo did not open the home page"
[ "$(tail -1 "$T/opened")" != "$(head -1 "$T/opened")" ] || fail "the logo opened the help page"

position() { xwininfo -id "$W" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'; }
read -r x0 y0 < <(position)
xdotool mousemove --window "$W" 400 200 mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove_relative -- 10 6; sleep 0.05; done
xdotool mouseup 1
read -r x1 y1 < <(position)
[ "$((x1 - x0))" -eq 50 ] && [ "$((y1 - y0))" -eq 30 ] || fail "the window moved from $x0,$y0 to $x1,$y1"

close_window "$W"
wait_exit 10
echo PASS
