#!/usr/bin/env bash
# Chinese typed through the real fcitx5 pinyin input method: single
# characters picked from the candidates, a word committed at once, the
# candidate window following the current block as its row rises, and
# unfinished pinyin left behind by the menu bar and by F5's name dialog,
# which is never scored.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
# Chinese group; row 0 reads 中国中国人人..., every other block 人; the rows
# rise five pixels a second.
INTERVAL=1 "$HERE/make-save.sh" "$SAVE" 1 1 0 0 0 C8CB D6D0 B9FA D6D0 B9FA C8CB

start_pinyin
start_game
W=$(main_window) || fail "no main window (or a question was asked)"

to_pinyin "$W"
keys_to "$W" F4
compose zhong; pick 1      # 中
compose guo; pick 2        # 国
compose zhongguo; pick space  # 中国 in one commit

# The view's place on the screen.
eval "$(xwininfo -id "$W" | awk '/Absolute upper-left X/ {print "WX=" $NF} /Absolute upper-left Y/ {print "WY=" $NF}')"
# The first run of white in one screen column below the menu bar, as "first
# last": the inside of the preedit box.
white_rows() {
  xwd -root -silent | convert xwd:- -crop "1x500+$1+$((WY + 30))" -depth 8 txt:- |
    awk -F'[,:]' -v off=$((WY + 30)) '
      /#FFFFFF/ {if (first == "") first = $2; if (!done) last = $2; next}
      {if (first != "") done = 1}
      END {if (first != "") print first + off, last + off}'
}
# Column 4 holds the current block now; the preedit box sits over the row
# above it, its left edge on the block's. The candidate window is just below
# the block, at its left edge: next to it, and clear of the block's row.
BLOCK_X=$((WX + 166 + 4 * 25))
beside_block() {
  local first last x y
  read -r first last < <(white_rows $((BLOCK_X + 1))) || return 1
  read -r x y < <(candidates) || return 1
  # The box's bottom border is the row just above the block.
  BLOCK_TOP=$((last + 2)) CAND_X=$x CAND_Y=$y
  [ "$x" -eq "$BLOCK_X" ] && [ "$y" -eq $((BLOCK_TOP + 30)) ]
}
compose ren
# The row may rise between reading the screen and the candidate window's
# place, more often on a loaded machine: a few tries find them together.
poll 15 beside_block ||
  fail "candidate window at ${CAND_X:-?} ${CAND_Y:-?}, the current block at $BLOCK_X ${BLOCK_TOP:-?}"
FIRST_TOP=$BLOCK_TOP
# The row rises under the held preedit; the candidate window comes along.
risen() { beside_block && [ "$BLOCK_TOP" -le $((FIRST_TOP - 30)) ]; }
poll 30 risen ||
  fail "candidate window at ${CAND_X:-?} ${CAND_Y:-?} after the rise, the current block at $BLOCK_X ${BLOCK_TOP:-?}"
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && xwd -root -silent | convert xwd:- "$MARLUNE_E2E_SHOTS/pinyin-risen.png"
pick 1                     # 人

# The menu bar opened with the mouse while pinyin is pending: not scored.
compose guo
xdotool mousemove $((WX + 20)) $((WY + 8)) click 1
poll 5 candidates_gone || fail "the candidates stayed while the menu was open"
xdotool key Escape
xdotool mousemove $((BLOCK_X + 100)) $((WY + 300)) click 1

# F5 while pinyin is pending: the name dialog opens, nothing is scored and
# the name field starts empty (its own input context is still keyboard-us).
to_pinyin "$W"
compose guo
keys_to "$W" F5
D=$(find_window "$NAME_DIALOG" 10) || fail "no name dialog"
type_to "$D" ab
keys_to "$D" Return
poll 5 window_gone_id "$D" || fail "the name dialog did not close"
close_window "$W"
wait_exit 10
expect_field "$SAVE" m_nGot 5
expect_field "$SAVE" m_nLost 0
expect_field "$SAVE" m_nScore 5
INFO=$("$BUILD/marlune-data" info "$SAVE")
grep -q '"m_strName": "ab",' <<<"$INFO" || fail "the name recorded is not ab: $(grep -m1 m_strName <<<"$INFO")"
echo PASS
