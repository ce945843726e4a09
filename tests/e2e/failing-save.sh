#!/usr/bin/env bash
# A close-time save that fails, as a player meets it: with ml17.sav a
# directory, then with a file-size limit (as a full disk). The box names the
# reason, the save-changes question follows with 是, 否 and 取消: 取消 keeps
# the window, 否 ends the program with the previous file as it was, 是 tries
# again. A termination signal cannot ask: the reason goes to stderr and the
# program ends with status 1.
. "$(dirname "$0")/lib.sh"
start_display
copy_program

# The save-changes question box; prints its id.
question_box() { expect_box '是否保存对Zelvo的更改'; }

mkdir "$SAVE"
start_game
answer_box n
answer_box Return
W=$(main_window) || fail "no main window"
close_window "$W"
box=$(expect_box '无法保存文件' '17.sav' '这是一个')
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && shoot "$box" "$MARLUNE_E2E_SHOTS/save-failed.png"
keys_to "$box" Return
box=$(question_box)
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && shoot "$box" "$MARLUNE_E2E_SHOTS/save-question.png"
keys_to "$box" Escape
poll 5 window_gone_id "$box" || fail "取消 did not close the question"
app_running || fail "取消 ended the program"
[ -n "$(xdotool search --onlyvisible --name '^Zelvo打字$')" ] || fail "取消 closed the window"

close_window "$W"
answer_box Return
box=$(question_box)
keys_to "$box" n
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after 否"
[ -d "$SAVE" ] || fail "the directory was replaced"

# 是 once the directory has gone: the second try saves.
start_game
answer_box n
answer_box Return
W=$(main_window) || fail "no main window"
close_window "$W"
answer_box Return
box=$(question_box)
rmdir "$SAVE"
keys_to "$box" y
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after 是"
expect_field "$SAVE" m_nSaveCount 1

# A file-size limit of 4 KiB: the write fails as a write; nothing of the
# save remains but the previous file.
cp "$SAVE" "$T/previous.sav"
start_limited() {
  (ulimit -f 4 && exec "$PROG/marlune") >"$T/app.log" 2>&1 &
  APP_PID=$!
}
no_temporaries() { ! ls -A "$PROG" | grep -q '^\.ml17\.sav\.'; }
start_limited
W=$(main_window) || fail "no main window"
close_window "$W"
box=$(expect_box '无法保存文件' '超出了')
keys_to "$box" Return
box=$(question_box)
keys_to "$box" n
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
cmp -s "$SAVE" "$T/previous.sav" || fail "the previous save changed"
no_temporaries || fail "a temporary file was left: $(ls -A "$PROG")"

start_limited
main_window >/dev/null || fail "no main window"
kill -TERM "$APP_PID"
wait_exit 10
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS after SIGTERM with a failing save"
grep -q "cannot save $SAVE: File too large" "$T/app.log" || fail "no reason on stderr"
cmp -s "$SAVE" "$T/previous.sav" || fail "the previous save changed"
no_temporaries || fail "a temporary file was left: $(ls -A "$PROG")"
echo PASS
