#!/usr/bin/env bash
# Practice games in the real window. A history in which 25 characters were
# missed: the next game, on 易错字 (chosen in the settings file), fills its
# blocks mostly with those characters and shows PRACTICE under GROUP. Then
# an own UTF-8 text: the game is played from it, ends with F5 without a name
# dialog, and the history keeps it with its source.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
[ -f "$PROG/mlchs16.dat" ] || { echo "SKIP: no character data was built"; exit 77; }
HISTORY=$PROG/history.sqlite
"$BUILD/marlune-history-sample" "$HISTORY" 3 20 1
missed=$("$BUILD/marlune-data" history --chars "$HISTORY" | grep -v '"wrong": 0, "skipped": 0' |
  sed 's/^{"char": "\(.*\)", "right".*/\1/' | tr -d '\n')
[ "${#missed}" -ge 20 ] || fail "the sample history misses too few characters: $missed"
# A game of the Chinese group in progress, saved once before; the next game
# draws from the missed characters.
"$HERE/make-save.sh" "$SAVE" 1 1 0 0 0 B0A1 B0A1
printf '[practice]\nsource=missed\n' >"$PROG/marlune.ini"

# The blocks of the save file's ring, one character a line. Read as
# GB18030: a random block may hold one of the five codes at the end of
# level 1 that name no GB2312 character, which GB18030 still maps.
ring_chars() {
  local code
  "$BUILD/marlune-data" info "$SAVE" | sed -n 's/.*"text": "\([0-9a-f]\{4\}\)00"}.*/\1/p' |
    while read -r code; do printf "\\x${code:0:2}\\x${code:2:2}"; done | iconv -f GB18030 -t UTF-8 | grep -o .
}
# Starts the next game over the one in progress and lets its countdown run.
start_over() {
  keys_to "$1" F1
  answer_box y
  sleep 6
}

start_game
W=$(main_window) || fail "no main window"
start_over "$W"
shoot "$W" "$T/missed.png"
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && cp "$T/missed.png" "$MARLUNE_E2E_SHOTS/practice-missed.png"
close_window "$W"
wait_exit 10
grep -q '^game=missed$' "$PROG/marlune.ini" || fail "the settings do not note the game's source: $(cat "$PROG/marlune.ini")"
total=$(ring_chars | wc -l)
weak=$(ring_chars | grep -c "[$missed]" || true)
[ "$total" -eq 360 ] || fail "the ring holds $total Chinese characters"
[ $((weak * 2)) -gt "$total" ] || fail "only $weak of $total blocks are missed characters"
echo "$weak of the ring's $total blocks are missed characters"

# An own text in UTF-8.
for i in $(seq 20); do echo "床前明月光，疑是地上霜。举头望明月，低头思故乡。"; done >"$T/own.txt"
printf '[practice]\nsource=own\nown-text=%s\ngame=missed\n' "$T/own.txt" >"$PROG/marlune.ini"
start_game
W=$(main_window) || fail "no main window on the second start"
start_over "$W"
shoot "$W" "$T/own.png"
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && cp "$T/own.png" "$MARLUNE_E2E_SHOTS/practice-own.png"
# F5 ends the game once its countdown is over (on a loaded machine that may
# be later than the wait above); no name is asked.
history_has_own() { "$BUILD/marlune-data" history "$HISTORY" | tail -1 | grep -q '"source": "own"'; }
end_game() {
  keys_to "$W" F5
  sleep 0.5
  window_gone "$NAME_DIALOG" || fail "a practice game asked for a name"
  history_has_own
}
poll 20 end_game || fail "the practice game was not recorded with its source: $("$BUILD/marlune-data" history "$HISTORY" | tail -1)"
"$BUILD/marlune-data" history "$HISTORY" | tail -1 | grep -q '"rank": null' || fail "the practice game took a place"
close_window "$W"
wait_exit 10
own=$(ring_chars | grep -c '[床前明月光疑是地上霜举头望低思故乡]' || true)
[ "$own" -gt 300 ] || fail "only $own of the ring's blocks come from the own text"
echo "$own of the ring's 360 blocks come from the own text"
