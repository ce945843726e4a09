#!/usr/bin/env bash
# Yes to the first-run question opens the help page and asks nothing more;
# F6 opens it again during a game.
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
close_window "$W"
wait_exit 10
echo PASS
