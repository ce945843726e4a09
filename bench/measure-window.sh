#!/usr/bin/env bash
# Measures the real window under Xvfb (not a test; prints figures):
#   - start-up to first paint (a second start, so no first-run question):
#     from launching the program until its window shows the playfield;
#   - resident memory after start-up and while a game runs;
#   - CPU time over CPU_SECONDS (default 60) of a new game once its countdown
#     is over, untouched, and of another while typing three characters a
#     second;
#   - resident memory sampled every 10 s over PLAY_SECONDS (default 600) of
#     scripted play: typing, ending each game after a minute through the
#     name dialog, starting the next.
#
#   bench/measure-window.sh            (CPU_SECONDS=20 PLAY_SECONDS=60 for a short run)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export MARLUNE_BUILD=${MARLUNE_BUILD:-$ROOT/build}
export MARLUNE_E2E_CLOSE=${MARLUNE_E2E_CLOSE:-$MARLUNE_BUILD/tests/e2e/marlune_e2e_close}
CPU_SECONDS=${CPU_SECONDS:-60}
PLAY_SECONDS=${PLAY_SECONDS:-600}
. "$ROOT/tests/e2e/lib.sh"
start_display
copy_program
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 >/dev/null

rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$APP_PID/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
now_ms() { date +%s%3N; }
ticks_per_second=$(getconf CLK_TCK)

# Whether the window shows the playfield's green at client (400, 100).
painted() {
  local w
  w=$(xdotool search --onlyvisible --name '^Zelvo打字$' 2>/dev/null | head -1) || return 1
  [ -n "$w" ] || return 1
  xwd -id "$w" -silent 2>/dev/null | convert xwd:- -crop 1x1+400+120 -format '%[pixel:p{0,0}]' info: 2>/dev/null |
    grep -q 'rgb(0,128,0)\|srgb(0,128,0)'
}

# Start-up to first paint, best of five starts.
best=
for i in 1 2 3 4 5; do
  t0=$(now_ms)
  start_game
  poll 10 painted || fail "the window never showed the playfield"
  t=$(( $(now_ms) - t0 ))
  [ -z "$best" ] || [ "$t" -lt "$best" ] && best=$t
  [ $i -eq 5 ] || { close_window "$(main_window)"; wait_exit 10; }
done
W=$(main_window)
sleep 1
echo "start-up to first paint: ${best} ms (best of 5; includes up to one screen grab, ~20 ms)"
echo "resident memory after start-up: $(rss_mb) MB"

# Ends the game through the name dialog and starts a new one, past its
# countdown.
new_game() {
  keys_to "$W" F5
  local dialog
  dialog=$(find_window '^请留下大名$' 10) || fail "no name dialog"
  keys_to "$dialog" Return
  poll 5 window_gone '^请留下大名$' || fail "the name dialog stayed"
  keys_to "$W" F1
  sleep 6
}

# A running game, untouched.
keys_to "$W" F4          # the saved game resumes
new_game
c0=$(cpu_ticks); sleep "$CPU_SECONDS"; c1=$(cpu_ticks)
awk -v t=$((c1 - c0)) -v hz="$ticks_per_second" -v s="$CPU_SECONDS" \
  'BEGIN {printf "CPU over %d s of a running game, untouched: %.2f s (%.2f %% of one core)\n", s, t / hz, 100 * t / hz / s}'
echo "resident memory during a game: $(rss_mb) MB"

# The same while typing three characters a second.
new_game
xdotool windowfocus --sync "$W"
c0=$(cpu_ticks)
end=$((SECONDS + CPU_SECONDS))
while [ $SECONDS -lt $end ]; do xdotool type --delay 333 "asd"; done
c1=$(cpu_ticks)
awk -v t=$((c1 - c0)) -v hz="$ticks_per_second" -v s="$CPU_SECONDS" \
  'BEGIN {printf "CPU over %d s of a running game, typing 3 characters/s: %.2f s (%.2f %% of one core)\n", s, t / hz, 100 * t / hz / s}'

# Scripted play: a game a minute, ended through the name dialog.
echo "resident memory over $PLAY_SECONDS s of scripted play (MB, every 10 s):"
samples=()
end=$((SECONDS + PLAY_SECONDS))
next_game=$((SECONDS + 60))
next_sample=$((SECONDS + 10))
while [ $SECONDS -lt $end ]; do
  if dialog=$(xdotool search --onlyvisible --name '^请留下大名$' 2>/dev/null | head -1) && [ -n "$dialog" ]; then
    type_to "$dialog" "bench"
    keys_to "$dialog" Return
    sleep 0.5
    keys_to "$W" F1
  elif [ $SECONDS -ge $next_game ]; then
    keys_to "$W" F5
    next_game=$((SECONDS + 60))
  else
    xdotool windowfocus --sync "$W" type --delay 250 "qwer"
  fi
  if [ $SECONDS -ge $next_sample ]; then
    samples+=("$(rss_mb)")
    next_sample=$((next_sample + 10))
  fi
done
echo "  ${samples[*]}"
printf '%s\n' "${samples[@]}" | sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "  lowest %.1f, highest %.1f\n", lo, hi}'
close_window "$W"
wait_exit 10
echo "games played: $(( $(field "$SAVE" m_nGameCount) - 1 ))"
