#!/usr/bin/env bash
# A second copy started on the save file of a running one says so and ends
# without touching the save; a copy killed by SIGKILL leaves no lock behind.
# The temporary files of saves whose process has gone are removed at the
# next start; those of a live process stay.
. "$(dirname "$0")/lib.sh"
start_display
copy_program
"$HERE/make-save.sh" "$SAVE" 0 1 42 42 0 7A 61
( : ) & dead=$!
wait "$dead"
touch "$PROG/.ml17.sav.$dead.5e2a1" "$PROG/.ml17.sav.$$.77"

start_game
W=$(main_window) || fail "no main window"
[ -e "$PROG/.ml17.sav.$dead.5e2a1" ] && fail "a dead save's temporary file is still there"
[ -e "$PROG/.ml17.sav.$$.77" ] || fail "a live process's temporary file was removed"
cp "$SAVE" "$T/before.sav"

"$PROG/marlune" >"$T/second.log" 2>&1 &
second=$!
box=$(expect_box '已经在运行')
[ -n "${MARLUNE_E2E_SHOTS:-}" ] && shoot "$box" "$MARLUNE_E2E_SHOTS/already-running.png"
keys_to "$box" Return
status=0
wait "$second" || status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with status $status"
grep -q "already running" "$T/second.log" || fail "the second copy said nothing on stderr"
cmp -s "$SAVE" "$T/before.sav" || fail "the second copy touched the save"
app_running || fail "the first copy ended"

kill -KILL "$APP_PID"
wait_exit 10
start_game
W=$(main_window) || fail "the killed copy's lock kept the next one out"
close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
expect_field "$SAVE" m_nSaveCount 2
echo PASS
