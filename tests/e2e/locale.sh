#!/usr/bin/env bash
# Under a Chinese locale the window keeps the size it has under any other:
# the menu bar's face, and so its height, does not follow the locale.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61

# Found by the program's pid: without the locale installed, the window's
# name is not in UTF-8 everywhere xdotool looks.
window_of_game() { W=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -1) && [ -n "$W" ]; }
window_height() {
  env LANG="$1" LC_ALL="$1" "$PROG/marlune" >"$T/app.log" 2>&1 &
  APP_PID=$!
  poll 10 window_of_game || fail "no main window under $1"
  xwininfo -id "$W" | awk '/Height:/ {print $2}'
  close_window "$W"
  wait_exit 10
}
plain=$(window_height C.UTF-8)
chinese=$(window_height zh_CN.UTF-8)
[ "$plain" = "$chinese" ] || fail "the window is $chinese high under zh_CN, $plain under C.UTF-8"
echo PASS
