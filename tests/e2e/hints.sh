#!/usr/bin/env bash
# The hints of the Chinese group with the real fcitx5 pinyin: a wrong
# character on 中 shows its pinyin (and, once 五笔 is chosen, its wubi
# code) in the status panel; typing 中 clears it; 总是提示 shows the hint of
# every new framed block; the choices are in marlune.ini beside the save
# file and come back with the next start.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
[ -f "$PROG/marlune-hints.dat" ] || fail "the build made no hint table"
# Chinese group; row 0 reads 中国人中国人..., every other block 人; the rows
# rise five pixels a second.
INTERVAL=1 "$HERE/make-save.sh" "$SAVE" 1 1 0 0 0 C8CB D6D0 B9FA C8CB D6D0 B9FA C8CB

start_pinyin
start_game
W=$(main_window) || fail "no main window (or a question was asked)"
menu_bar=$(( $(xwininfo -id "$W" | awk '/Height:/ {print $2}') - 516 ))

# The pixels of one colour in the hint area (between GROUP and the logo),
# or in its lower part, where the wubi codes go.
colour_pixels() {
  local colour=$1 top=${2:-290}
  shoot "$W" "$T/shot.png"
  convert "$T/shot.png" -crop "150x$((394 - top))+6+$((menu_bar + top))" +repage -fill black +opaque "$colour" \
    -fill white -opaque "$colour" -format '%[fx:int(mean*w*h)]' info:
}
# A signature of the hint area's pixels.
hint_area() {
  shoot "$W" "$T/shot.png"
  convert "$T/shot.png" -crop "150x104+6+$((menu_bar + 290))" +repage -format '%#' info:
}
changed_from() { [ "$(hint_area)" != "$1" ]; }
pinyin_shown() { [ "$(colour_pixels 'rgb(255,255,0)')" -gt 40 ]; }
wubi_shown() { [ "$(colour_pixels 'rgb(0,255,0)' 330)" -gt 40 ]; }
nothing_shown() { [ "$(colour_pixels 'rgb(255,255,0)')" -eq 0 ] && [ "$(colour_pixels 'rgb(0,255,0)' 330)" -eq 0 ]; }
snap() { [ -n "${MARLUNE_E2E_SHOTS:-}" ] && cp "$T/shot.png" "$MARLUNE_E2E_SHOTS/hints-$1.png" || true; }
# Opens Settings > 提示 with the keys and picks the item `downs` below the
# first (separators are skipped).
hint_item() {
  keys_to "$W" alt+s
  sleep 0.3
  xdotool key Down Down Down Down Right
  sleep 0.3
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}

to_pinyin "$W"
keys_to "$W" F4
poll 5 nothing_shown || fail "a hint before any miss"
compose guo; pick 1                      # 过 on 中: a miss
poll 5 pinyin_shown || fail "no pinyin after the miss on 中"
snap miss
hint_item 4                              # 五笔 on
to_pinyin "$W"
poll 5 wubi_shown || fail "no wubi code after 五笔 was chosen"
snap wubi
compose zhong; pick 1                    # 中
poll 5 nothing_shown || fail "the hint stayed after 中 was typed"
hint_item 2                              # 总是提示
to_pinyin "$W"
poll 5 pinyin_shown || fail "总是提示 shows no hint for 国"
before=$(hint_area)
compose guo; pick 2                      # 国
poll 5 changed_from "$before" || fail "the hint did not change when the frame moved on to 人"
pinyin_shown || fail "总是提示 shows no hint for 人"
snap always
close_window "$W"
wait_exit 10

[ "$(head -4 "$PROG/marlune.ini")" = "$(printf '[hints]\nmode=always\npinyin=true\nwubi=true')" ] ||
  fail "the settings file holds: $(cat "$PROG/marlune.ini")"
expect_field "$SAVE" m_nGot 2
expect_field "$SAVE" m_nLost -1
# The next start brings the choices back: the game goes on with the hint shown.
start_game
W=$(main_window) || fail "no main window after the restart"
keys_to "$W" F4
poll 5 pinyin_shown || fail "no hint after the restart"
poll 5 wubi_shown || fail "no wubi code after the restart"
snap restart
close_window "$W"
wait_exit 10
echo PASS
