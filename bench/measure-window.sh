#!/usr/bin/env bash
# Measures the real window under Xvfb beside a bare Qt window (not a test;
# prints figures). Every figure of the game is also given as a ratio to the
# bare window's, measured in the same run, since the machine's load moves
# the absolute figures from one run to the next.
#   - start-up to first paint (a second start, so no first-run question):
#     from launching the program until its window shows the playfield's
#     green, median of RUNS (default 5) starts of each, taken in turns, and
#     the CPU time of the main thread until then (steadier on a loaded
#     machine);
#   - resident memory one second after start-up, median of the same starts;
#   - CPU time over CPU_SECONDS (default 60) of typing five letters a second:
#     at lap 1 of a new game once its countdown is over, and in a game at
#     interval 1 (every tick moves and redraws the playfield) resumed from a
#     save; the bare window runs at the same time on a display of its own,
#     and beside it the bare window repainting only one block a tick (the
#     least a Qt window that shows a running clock pays) or, beside the game
#     at interval 1, also moving a playfield's area up every tick (the least
#     a window whose rows rise every tick pays), typed into as the game is;
#   - resident memory sampled every 10 s over PLAY_SECONDS (default 600) of
#     scripted play: typing, ending each game after a minute through the
#     name dialog, starting the next.
#
#   bench/measure-window.sh            (CPU_SECONDS=20 PLAY_SECONDS=60 for a short run)
RUNS=${RUNS:-5}
CPU_SECONDS=${CPU_SECONDS:-60}
PLAY_SECONDS=${PLAY_SECONDS:-600}
. "$(dirname "$0")/window/lib.sh"

rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)
median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# Starts a program and waits for its first paint (the playfield's green at
# window pixel (400, 120)); sets PAINT_MS, LAUNCHED and PAINT_CPU_MS (the CPU
# time of its main thread until then).
launch() {
  local line
  line=$("$FIRST_PAINT" 400 120 008000 "$@" 2>>"$T/app.log" </dev/null) || fail "$1 never showed the playfield"
  read -r PAINT_MS LAUNCHED PAINT_CPU_MS <<<"$line"
}
stop() {
  kill "$1"
  poll 10 gone "$1" || fail "process $1 did not end"
}

# Start-up and memory after it, the bare window and the game in turns.
bare_paint=() game_paint=() bare_cpu=() game_cpu=() bare_rss=() game_rss=()
for ((i = 0; i < RUNS; i++)); do
  launch "$BARE"
  bare_paint+=("$PAINT_MS") bare_cpu+=("$PAINT_CPU_MS"); sleep 1; bare_rss+=("$(rss_mb "$LAUNCHED")"); stop "$LAUNCHED"
  launch "$PROG/marlune"
  game_paint+=("$PAINT_MS") game_cpu+=("$PAINT_CPU_MS"); sleep 1; game_rss+=("$(rss_mb "$LAUNCHED")"); stop "$LAUNCHED"
done
bp=$(printf '%s\n' "${bare_paint[@]}" | median) gp=$(printf '%s\n' "${game_paint[@]}" | median)
bc=$(printf '%s\n' "${bare_cpu[@]}" | median) gc=$(printf '%s\n' "${game_cpu[@]}" | median)
br=$(printf '%s\n' "${bare_rss[@]}" | median) gr=$(printf '%s\n' "${game_rss[@]}" | median)
echo "start-up to first paint (median of $RUNS): bare window $bp ms, game $gp ms: ratio $(ratio "$gp" "$bp")"
echo "  bare: ${bare_paint[*]}; game: ${game_paint[*]}"
echo "  CPU of the main thread until then: bare window $bc ms, game $gc ms: ratio $(ratio "$gc" "$bc")"
echo "resident memory after start-up (median of $RUNS): bare window $br MB, game $gr MB: ratio $(ratio "$gr" "$br")"

# The bare window on a display of its own, for the CPU figures.
exec 4>"$T/display2"
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -noreset >"$T/xvfb2.log" 2>&1 &
XVFB2_PID=$!
exec 4>&-
trap 'kill "$XVFB2_PID" 2>/dev/null || true; cleanup' EXIT
poll 10 test -s "$T/display2" || fail "the second Xvfb did not start"
BARE_DISPLAY=:$(cat "$T/display2")

# CPU of the game (typing five letters a second into window $W) and of the
# bare window over the same CPU_SECONDS.
# The bare window in a lighter mode ($3) runs beside it, typed into as the
# game is: --one-block, what a Qt window costs that takes the keys and
# repaints one block a tick and nothing else, the floor under any figure of
# the game's; --moving-field, what it costs that also moves a playfield's
# area up every tick, the floor under the game at interval 1.
measure_cpu() {
  local label=$1 letters=$2 mode=$3 bare floor g0 g1 b0 b1 f0 f1
  DISPLAY=$BARE_DISPLAY "$BARE" >/dev/null 2>&1 &
  bare=$!
  DISPLAY=$BARE_DISPLAY "$BARE" "$mode" >/dev/null 2>&1 &
  floor=$!
  sleep 2
  # The lighter bare window is typed into as the game is, so that its figure
  # also holds what the keys cost a Qt window (the full one gets none).
  local floor_window
  floor_window=$(DISPLAY=$BARE_DISPLAY xdotool search --sync --onlyvisible --pid "$floor" | head -1)
  DISPLAY=$BARE_DISPLAY xdotool windowfocus --sync "$floor_window"
  xdotool windowfocus --sync "$W"
  g0=$(cpu_ticks "$APP_PID") b0=$(cpu_ticks "$bare") f0=$(cpu_ticks "$floor")
  local end=$((SECONDS + CPU_SECONDS))
  while [ $SECONDS -lt $end ]; do
    DISPLAY=$BARE_DISPLAY xdotool type --delay 200 "$letters" &
    xdotool type --delay 200 "$letters"
    wait $!
  done
  g1=$(cpu_ticks "$APP_PID") b1=$(cpu_ticks "$bare") f1=$(cpu_ticks "$floor")
  stop "$bare"
  stop "$floor"
  awk -v g=$((g1 - g0)) -v b=$((b1 - b0)) -v f=$((f1 - f0)) -v hz="$ticks_per_second" -v s="$CPU_SECONDS" -v l="$label" -v m="$mode" \
    'BEGIN {printf "CPU over %d s %s, typing 5 letters/s: game %.2f %%, bare window %.2f %% of one core: ratio %.2f\n",
            s, l, 100 * g / hz / s, 100 * b / hz / s, (b > 0 ? g / b : 0);
            printf "  the bare window %s, typed as the game: %.2f %%: ratio %.2f to the bare window\n",
            m, 100 * f / hz / s, (b > 0 ? f / b : 0)}'
}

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

# Lap 1 of a new game.
launch "$PROG/marlune"
APP_PID=$LAUNCHED
W=$(main_window)
keys_to "$W" F4          # the saved game resumes
new_game
measure_cpu "at lap 1" "asdfg" --one-block
echo "resident memory during a game: $(rss_mb "$APP_PID") MB"
close_window "$W"
poll 10 gone "$APP_PID" || fail "the game did not end"

# A game at interval 1, every block an a (so that typing a keeps it going),
# at a lap far from its end.
INTERVAL=1 LAP=100 "$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 61 61 >/dev/null
launch "$PROG/marlune"
APP_PID=$LAUNCHED
W=$(main_window)
keys_to "$W" F4
measure_cpu "at interval 1" "aaaaa" --moving-field
close_window "$W"
poll 10 gone "$APP_PID" || fail "the game did not end"

# Scripted play: a game a minute, ended through the name dialog. The save
# differs from the one the first game was resumed from (its blocks are y, not
# z): the history holds that game as ended and would bring it back ended.
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 79 61 >/dev/null
launch "$PROG/marlune"
APP_PID=$LAUNCHED
W=$(main_window)
sleep 1
start_rss=$(rss_mb "$APP_PID")
keys_to "$W" F4
new_game
echo "resident memory over $PLAY_SECONDS s of scripted play (MB, every 10 s; $start_rss after start-up):"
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
    xdotool windowfocus --sync "$W" type --delay 200 "qwert"
  fi
  if [ $SECONDS -ge $next_sample ]; then
    samples+=("$(rss_mb "$APP_PID")")
    next_sample=$((next_sample + 10))
  fi
done
echo "  ${samples[*]}"
# Play shorter than one sampling period (PLAY_SECONDS=0) has no samples.
if [ ${#samples[@]} -gt 0 ]; then
  printf '%s\n' "${samples[@]}" | sort -n | awk -v s="$start_rss" -v last="${samples[-1]}" \
    'NR == 1 {lo = $1} {hi = $1} END {printf "  lowest %.1f, highest %.1f, last %.1f: %.1f MB above start-up at the end\n", lo, hi, last, last - s}'
fi
# A name dialog still open would keep the window from closing.
if dialog=$(xdotool search --onlyvisible --name '^请留下大名$' 2>/dev/null | head -1) && [ -n "$dialog" ]; then
  keys_to "$dialog" Return
  poll 5 window_gone '^请留下大名$' || fail "the name dialog stayed"
fi
close_window "$W"
poll 10 gone "$APP_PID" || fail "the game did not end"
APP_PID=
echo "games played: $(( $(field "$SAVE" m_nGameCount) - 1 ))"
