#!/usr/bin/env bash
# An installed copy: launcher, desktop entry, icon and MIME type in place;
# the data files beside the program; the save file in the user's data
# directory, not in the program's.
. "$(dirname "$0")/lib.sh"
start_display
INST=$T/inst
cmake --install "$BUILD" --prefix "$INST" >"$T/install.log" 2>&1 || fail "install failed: $(cat "$T/install.log")"
for f in bin/marlune lib/marlune/marlune lib/marlune/mlchs.dat lib/marlune/mlchs16.dat \
         share/applications/marlune.desktop share/mime/packages/marlune.xml share/icons/hicolor/32x32/apps/marlune.png; do
  [ -e "$INST/$f" ] || fail "not installed: $f"
done
grep -q '^MimeType=application/x-marlune-document;$' "$INST/share/applications/marlune.desktop" || fail "desktop entry"

"$INST/bin/marlune" >"$T/app.log" 2>&1 &
APP_PID=$!
answer_box n
answer_box Return
W=$(main_window) || fail "no main window"
close_window "$W"
wait_exit 10
USER_SAVE=$XDG_DATA_HOME/marlune/ml17.sav
[ -f "$USER_SAVE" ] || fail "no save file in the user's data directory"
[ ! -e "$INST/lib/marlune/ml17.sav" ] || fail "the save file went into the program's directory"
expect_field "$USER_SAVE" m_nSaveCount 1
echo PASS
