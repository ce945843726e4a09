#!/usr/bin/env bash
# The start-up check as a player meets it: with mlchs16.dat missing the first
# box of the start-up names that file; with both data files missing it names
# "*.dat" instead. The boxes are read off the screen (tesseract); skipped
# (77) when it or its Chinese data is not installed.
. "$(dirname "$0")/lib.sh"
command -v tesseract >/dev/null || { echo "SKIP: tesseract is not installed"; exit 77; }
tesseract --list-langs 2>/dev/null | grep -qx chi_sim || { echo "SKIP: no Chinese data for tesseract"; exit 77; }

# The first box the start-up shows, before the main window.
first_box() {
  find_window '^Marlune$' 10 >/dev/null || fail "no message box at start-up"
  window_gone '^Zelvo打字$' || fail "the main window showed before the box"
}

start_display
copy_program
[ -f "$PROG/mlchs16.dat" ] || { echo "SKIP: no character data was built"; exit 77; }

rm "$PROG/mlchs16.dat"
start_game
first_box
expect_box 'mlchs16\.dat' '程序无法保证正常运行' >/dev/null
kill "$APP_PID"
wait_exit 10

rm "$PROG/mlchs.dat"
start_game
first_box
box=$(expect_box '\.dat')
text=$(box_text "$box")
grep -q 'mlchs16' <<<"$text" && fail "with both files missing the box names mlchs16.dat: $text"
echo PASS
