#!/usr/bin/env bash
# A save file that does not load is kept aside before the close-time save
# replaces it, under a name that never covers an earlier one, and the player
# is told where.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
"$HERE/make-save.sh" "$T/whole.sav" 0 3 42 42 0 7A 61
head -c 2000 "$T/whole.sav" >"$SAVE"
cp "$SAVE" "$T/damaged.sav"

# Answers every start-up box with Return until the main window shows; on a
# busy machine either may take a while to appear.
through_start_up() {
  local end=$((SECONDS + 30)) box
  until W=$(main_window 1); do
    [ $SECONDS -lt $end ] || fail "the main window did not show"
    if box=$(find_window '^Marlune$' 1); then
      keys_to "$box" Return
      poll 5 window_gone_id "$box" || fail "the message box did not close"
    fi
  done
}

for aside in ml17.sav.bad ml17.sav.bad.1; do
  start_game
  box=$(expect_box '非预期的文件格式')
  keys_to "$box" Return
  box=$(expect_box '已保留为' "${aside#ml}")
  [ -n "${MARLUNE_E2E_SHOTS:-}" ] && shoot "$box" "$MARLUNE_E2E_SHOTS/kept-aside.png"
  keys_to "$box" Return
  through_start_up
  cmp -s "$PROG/$aside" "$T/damaged.sav" || fail "$aside does not hold the damaged file"
  close_window "$W"
  wait_exit 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
  [ "$(stat -c %a "$SAVE")" = 600 ] || [ "$(stat -c %a "$SAVE")" = 644 ] || fail "the new save's mode is $(stat -c %a "$SAVE")"
  cp "$T/damaged.sav" "$SAVE"
done
cmp -s "$PROG/ml17.sav.bad" "$T/damaged.sav" || fail "the first copy kept aside was overwritten"
echo PASS
