#!/usr/bin/env bash
# The start-up check as a player meets it: with mlchs16.dat missing the first
# box of the start-up names that file; with both data files missing it names
# "*.dat" instead. The boxes are read off the screen (tesseract); skipped
# (77) when it or its Chinese data is not installed.
. "$(dirname "$0")/lib.sh"
command -v tesseract >/dev/null || { echo "SKIP: tesseract is not installed"; exit 77; }
tesseract --list-langs 2>/dev/null | grep -qx chi_sim || { echo "SKIP: no Chinese data for tesseract"; exit 77; }

# The text of the first box the start-up shows, read at three times its size.
first_box_text() {
  local box
  box=$(find_window '^Marlune$' 10) || fail "no message box at start-up"
  window_gone '^Zelvo打字$' || fail "the main window showed before the box"
  shoot "$box" "$T/box.png"
  convert "$T/box.png" -resize 300% -colorspace Gray "$T/box-large.png"
  OMP_THREAD_LIMIT=1 tesseract "$T/box-large.png" - -l chi_sim+eng 2>/dev/null | tr -d ' '
}

start_display
copy_program
[ -f "$PROG/mlchs16.dat" ] || { echo "SKIP: no character data was built"; exit 77; }

rm "$PROG/mlchs16.dat"
start_game
text=$(first_box_text)
echo "box: $text"
grep -q 'mlchs16\.dat' <<<"$text" || fail "the box does not name mlchs16.dat: $text"
grep -q '程序无法保证正常运行' <<<"$text" || fail "the box does not say the program may not run: $text"
kill "$APP_PID"
wait_exit 10

rm "$PROG/mlchs.dat"
start_game
text=$(first_box_text)
echo "box: $text"
grep -q '\.dat' <<<"$text" || fail "the box names no data file: $text"
grep -q 'mlchs16' <<<"$text" && fail "with both files missing the box names mlchs16.dat: $text"
echo PASS
