#!/usr/bin/env bash
# A score file dragged from another program (a Qt one, then one that speaks
# the X drag-and-drop protocol itself, as GTK's do) and dropped onto the
# window is opened as the document, the state so far saved first.
. "$(dirname "$0")/lib.sh"
DRAG_TOOL=${MARLUNE_E2E_DRAG:?MARLUNE_E2E_DRAG must name the drag source}
XDND_TOOL=${MARLUNE_E2E_XDND:?MARLUNE_E2E_XDND must name the XDND drop source}
start_display
copy_program
"$HERE/make-save.sh" "$SAVE" 0 1 42 42 0 7A 61
"$HERE/make-save.sh" "$T/score table.ml" 0 5 77 80 -3 7A 61

start_game
W=$(main_window) || fail "no main window (or a question was asked)"

# Presses the button in the drag source, moves the pointer onto the game's
# playfield in steps (each one an X drag position the target answers) and
# releases it there; the source then says whether the drop was taken.
drag_onto_game() {
  "$DRAG_TOOL" "$@" >"$T/drag.log" 2>&1 &
  DRAG_PID=$!
  local source
  source=$(find_window '^drag source$') || fail "no drag source window"
  poll 5 eval "xwininfo -id $source | grep -q IsViewable" || fail "drag source not shown"
  xdotool mousemove --sync --window "$source" 60 40 mousedown 1
  for x in 100 200 300 400; do
    xdotool mousemove --window "$W" "$x" 300
    sleep 0.15
  done
  xdotool mouseup 1
  poll 10 grep -q 'dropped\|refused' "$T/drag.log" || fail "the drag did not end: $(cat "$T/drag.log")"
}

drag_onto_game "$T/score table.ml"
grep -q dropped "$T/drag.log" || fail "the window refused the file: $(cat "$T/drag.log")"
# The drop first saves the state so far (count 2), then opens the file.
poll 10 eval '[ "$(field "$SAVE" m_nSaveCount)" = 2 ]' || fail "the state was not saved before the drop opened"
sleep 1
kill "$DRAG_PID" 2>/dev/null || true
# The same from a source that is not Qt (as GTK's file managers are), which
# speaks the drag-and-drop protocol itself.
"$HERE/make-save.sh" "$T/from a file manager.ml" 0 9 55 60 -5 7A 61
"$XDND_TOOL" "$W" 300 300 "$T/from a file manager.ml" >"$T/xdnd.log" 2>&1 || fail "the window refused the file: $(cat "$T/xdnd.log")"
# 5 in the first dropped file, 6 when the second drop saved it.
poll 10 eval '[ "$(field "$SAVE" m_nSaveCount)" = 6 ]' || fail "the state was not saved before the second drop opened"
expect_field "$SAVE" m_nScore 77

close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
# 9 in the second dropped file, 10 now.
expect_field "$SAVE" m_nSaveCount 10
expect_field "$SAVE" m_nScore 55
echo PASS
