#!/usr/bin/env bash
# Pictures of the real window under Xvfb, one running game in each group,
# typed through xdotool as a player would (some characters right, one wrong):
#   window-english.png, window-chinese.png, and window-hints.png: the
#   Chinese one with the pinyin and the wubi hints on, which the wrong
#   character shows
# a practice game of the Chinese group's missed characters (易错字) over a
# made-up history:
#   window-practice.png
# and the statistics window over a made-up history of many games, its
# charts and its grid of the common characters:
#   window-statistics.png, window-common-characters.png
#
#   tools/window-screenshots.sh [OUT-DIR]     (default: build/window-shots)
# Needs the built program in build/ and the helper of the end-to-end tests.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export MARLUNE_BUILD=${MARLUNE_BUILD:-$ROOT/build}
export MARLUNE_E2E_CLOSE=${MARLUNE_E2E_CLOSE:-$MARLUNE_BUILD/tests/e2e/marlune_e2e_close}
OUT=$(mkdir -p "${1:-$MARLUNE_BUILD/window-shots}" && cd "${1:-$MARLUNE_BUILD/window-shots}" && pwd)
. "$ROOT/tests/e2e/lib.sh"
start_display
copy_program

# The characters of the current row from the save file, as UTF-8 (read as
# GB18030, which also maps the five codes at the end of level 1 that a
# random block may hold and GB2312 names no character for).
row_text() {
  local cols=$1
  "$BUILD/marlune-data" info "$SAVE" | grep '"m_nOrder"' | head -360 >"$T/blocks"
  # Blocks are listed row by row; row 0 is the current one.
  head -"$cols" "$T/blocks" | sed -n 's/.*"text": "\([0-9a-fA-F]*\)".*/\1/p' |
    while read -r hex; do
      hex=${hex%00}; hex=${hex%00}
      printf "$(echo "$hex" | sed 's/../\\x&/g')"
    done | iconv -f GB18030 -t UTF-8
}

# Starts a game in the chosen group, lets the countdown run, saves, and
# comes back to type the first characters of the row (and one wrong one).
play() {
  local group_keys=$1 name=$2
  start_game
  answer_box n
  answer_box Return
  W=$(main_window)
  [ -n "$group_keys" ] && keys_to "$W" $group_keys
  keys_to "$W" F1
  sleep 20
  keys_to "$W" alt+g x
  wait_exit 10
  local text
  text=$(row_text 7)
  start_game
  W=$(main_window)
  keys_to "$W" F4
  type_to "$W" "$text"
  type_to "$W" "#"
  sleep 1.6
  shoot "$W" "$OUT/window-$name.png"
  keys_to "$W" alt+g x
  wait_exit 10
  rm -f "$SAVE"
}

# A game of the missed characters, chosen in the settings file, over a
# made-up history of a few games in which 25 characters were missed.
practice() {
  "$BUILD/marlune-history-sample" "$PROG/history.sqlite" 3 20 1
  printf '[practice]\nsource=missed\n' >"$PROG/marlune.ini"
  play "alt+s Down Return" practice
  rm -f "$PROG/marlune.ini" "$PROG"/history.sqlite*
}

# The statistics window (F7) over a made-up history of both groups, the
# last game ending now: its charts, and its grid of the common characters
# with the pointer on one of them.
statistics() {
  rm -f "$PROG"/history.sqlite*
  "$BUILD/marlune-history-sample" "$PROG/history.sqlite" 120 60 0 now
  "$BUILD/marlune-history-sample" "$PROG/history.sqlite" 150 30 1 now
  start_game
  answer_box n
  answer_box Return
  W=$(main_window)
  keys_to "$W" alt+s Down Return
  keys_to "$W" F7
  S=$(find_window '^成绩统计$')
  sleep 1
  shoot "$S" "$OUT/window-statistics.png"
  # The page of the common characters: its tab, the second.
  xdotool mousemove --window "$S" 112 74 click 1
  sleep 0.5
  xdotool mousemove --window "$S" 303 247
  sleep 0.5
  shoot "$S" "$OUT/window-common-characters.png"
  keys_to "$S" Escape
  keys_to "$W" alt+g x
  wait_exit 10
  rm -f "$SAVE" "$PROG"/history.sqlite*
}

play "" english
play "alt+s Down Return" chinese
printf '[hints]\nmode=on-miss\npinyin=true\nwubi=true\n' >"$PROG/marlune.ini"
play "alt+s Down Return" hints
rm -f "$PROG/marlune.ini"
practice
statistics
ls "$OUT"
