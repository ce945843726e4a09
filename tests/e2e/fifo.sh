#!/usr/bin/env bash
# FIFOs where the program reads at start-up (the save file, a data file, the
# developer marker) or named on the command line never hold the start-up
# up: each is a file that cannot be opened, and the program goes on. A
# termination signal during start-up still ends it, and a FIFO is never
# replaced by a save.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
rm -f "$PROG/mlchs.dat"
mkfifo "$SAVE" "$PROG/mlchs.dat" "$PROG/user@example.com"

start_game
# Tesseract reads the sans-serif 普 of the box as 首.
expect_box '无法打开文件' '17.sav' '不是.通文件' >/dev/null
kill -TERM "$APP_PID"
wait_exit 10
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS after SIGTERM"
grep -q "cannot save $SAVE: Not a regular file" "$T/app.log" || fail "no reason on stderr"
[ -p "$SAVE" ] || fail "the FIFO was replaced"

# Every start-up box in turn, then the window; SIGINT ends it as well.
start_game
box=$(expect_box '无法打开文件' '17.sav')
keys_to "$box" Return
box=$(expect_box '无法打开文件' 'chs.dat')
keys_to "$box" Return
while ! W=$(main_window 2); do
  answer_box Return
done
kill -INT "$APP_PID"
wait_exit 10
[ -p "$SAVE" ] && [ -p "$PROG/mlchs.dat" ] || fail "a FIFO was replaced"

mkfifo "$T/named.ml"
start_game "$T/named.ml"
expect_box '无法打开文件' 'named' >/dev/null
answer_box Return
wait_exit 10
[ "$EXIT_STATUS" -ne 0 ] || fail "a FIFO on the command line let the program start"
window_gone '^Zelvo打字$' || fail "a window was shown"
echo PASS
