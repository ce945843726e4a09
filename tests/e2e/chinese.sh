#!/usr/bin/env bash
# Chinese characters typed as text reach the game as their GB2312 codes;
# one that GB2312 lacks counts as one mistyped character.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
# Chinese group; row 0 reads 中国人, every other block 人.
"$HERE/make-save.sh" "$SAVE" 1 1 0 0 0 C8CB D6D0 B9FA C8CB

start_game
W=$(main_window) || fail "no main window (or a question was asked)"
keys_to "$W" F4
type_to "$W" 中
type_to "$W" 國   # in GBK, not in GB2312
type_to "$W" 😀   # outside the BMP
type_to "$W" 国
keys_to "$W" F4
close_window "$W"
wait_exit 10
expect_field "$SAVE" m_nGroup 1
expect_field "$SAVE" m_nGot 2
expect_field "$SAVE" m_nLost -2
expect_field "$SAVE" m_nCurCol 2
echo PASS
