#!/usr/bin/env bash
# Without a display the program says so in one line and ends with an error,
# without crashing.
. "$(dirname "$0")/lib.sh"
copy_program
mkdir -p "$T/run" && chmod 700 "$T/run"
export XDG_RUNTIME_DIR=$T/run
for display in "" ":99999"; do
  status=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$PROG/marlune" >"$T/out" 2>"$T/err" || status=$?
  [ "$status" -ne 0 ] || fail "ended with status 0 (DISPLAY='$display')"
  [ "$status" -lt 128 ] || fail "crashed with status $status (DISPLAY='$display')"
  [ "$(wc -l <"$T/err")" -eq 1 ] || fail "not one line: $(cat "$T/err")"
  grep -qi display "$T/err" || fail "the line does not mention the display: $(cat "$T/err")"
done
[ ! -e "$SAVE" ] || fail "a save file was written"
echo PASS
