#!/usr/bin/env bash
# Measures what the statistics window (F7) costs the game's whole process
# under Xvfb, beside a bare Qt window (not a test; prints figures): resident
# memory between games before the window is first opened, while it is open
# (its first page, then its grid of the common characters), and after it
# has closed, twice over; for an empty history and for one of GAMES
# (default 10,000) Chinese games of 100 characters each, the last ending
# now (tools/history-sample). Figures are also given as ratios to the bare
# window's, measured in the same run.
#
#   bench/measure-stats-window.sh            (GAMES=2000 for a shorter run)
GAMES=${GAMES:-10000}
. "$(dirname "$0")/window/lib.sh"

rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
gone() { ! kill -0 "$1" 2>/dev/null; }
diff_mb() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1f", a - b}'; }

line=$("$FIRST_PAINT" 400 120 008000 "$BARE" 2>>"$T/app.log" </dev/null) || fail "the bare window never painted"
read -r _ bare_pid _ <<<"$line"
sleep 1
bare=$(rss_mb "$bare_pid")
kill "$bare_pid"
poll 10 gone "$bare_pid" || fail "the bare window did not end"
echo "bare window: resident memory $bare MB"

# The game between games in the Chinese group (no save file: the first
# run's questions are answered), the window opened and closed twice.
measure() {
  local label=$1 before open grid after
  rm -f "$SAVE"
  start_game
  answer_box n
  answer_box Return
  W=$(main_window) || fail "no main window"
  keys_to "$W" alt+s Down Return
  sleep 2
  before=$(rss_mb "$APP_PID")
  echo "$label: before the first opening $before MB (ratio $(ratio "$before" "$bare") to the bare window)"
  for turn in 1 2; do
    keys_to "$W" F7
    S=$(find_window '^成绩统计$' 10) || fail "F7 opened no statistics window"
    sleep 1.5
    open=$(rss_mb "$APP_PID")
    # The page of the common characters: its tab, the second.
    xdotool mousemove --window "$S" 112 74 click 1
    sleep 1
    grid=$(rss_mb "$APP_PID")
    keys_to "$S" Escape
    poll 5 window_gone_id "$S" || fail "Esc did not close the statistics window"
    sleep 2
    after=$(rss_mb "$APP_PID")
    echo "  opening $turn: open $open MB ($(diff_mb "$open" "$before")), on the grid $grid MB ($(diff_mb "$grid" "$before")), after closing $after MB ($(diff_mb "$after" "$before"); ratio $(ratio "$after" "$bare"))"
  done
  close_window "$W"
  poll 10 gone "$APP_PID" || fail "the game did not end"
  APP_PID=
}

rm -f "$PROG"/history.sqlite*
measure "empty history"
"$BUILD/marlune-history-sample" "$PROG/history.sqlite" "$GAMES" 100 1 now || fail "no sample history"
measure "$GAMES games"
