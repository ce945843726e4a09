#!/usr/bin/env bash
# An installed copy: launcher, desktop entry, icons, MIME type and metainfo
# in place, named by the application's id; the statistics window's module
# beside the program, the data files under share/; the save file in the
# user's data directory, not in the program's; the statistics window opens
# from the installed module. The desktop entry is
# valid and starts the program by its full path (a user's own bin directory
# is on the path only from the next login on); the icons come at every size
# of the theme; the MIME type recognises the program's files by content and
# leaves *.ml to the type that owns it already (Debian gives it to OCaml
# sources).
. "$(dirname "$0")/lib.sh"
ID=${MARLUNE_APP_ID:?MARLUNE_APP_ID must name the application id}
start_display
# A prefix with a space in it, as a home directory can have.
INST="$T/inst dir"
cmake --install "$BUILD" --prefix "$INST" >"$T/install.log" 2>&1 || fail "install failed: $(cat "$T/install.log")"
PROGRAM_DIR=$INST/lib/games/marlune
for f in games/marlune lib/games/marlune/marlune lib/games/marlune/marlune-stats.so lib/games/marlune/marlune-sound.so \
         share/games/marlune/mlchs.dat share/games/marlune/mlchs16.dat share/applications/$ID.desktop \
         share/mime/packages/$ID.xml share/metainfo/$ID.metainfo.xml; do
  [ -e "$INST/$f" ] || fail "not installed: $f"
done
[ -z "$(find "$PROGRAM_DIR" -name '*.dat')" ] || fail "data files beside the program"
ENTRY=$INST/share/applications/$ID.desktop
grep -q '^MimeType=application/x-marlune-document;$' "$ENTRY" || fail "desktop entry"
grep -qx "Icon=$ID" "$ENTRY" || fail "the entry's icon is not the id's"
problems=$(desktop-file-validate "$ENTRY" 2>&1) || true
[ -z "$problems" ] || fail "desktop-file-validate: $problems"
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/$ID mimetypes/application-x-marlune-document; do
    png=$INST/share/icons/hicolor/${size}x${size}/$icon.png
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size} px icon $icon"
  done
done

# What the desktop makes of files, with the installed type beside the system's.
MIME_DIRS="$INST/share:/usr/share"
content_type() { XDG_DATA_HOME=$T/none XDG_DATA_DIRS=$MIME_DIRS gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
if grep -q ':\*\.ml$' /usr/share/mime/globs2 2>/dev/null; then
  ! grep -q 'pattern="\*\.ml"' "$INST/share/mime/packages/$ID.xml" || fail "*.ml claimed although another type owns it"
  printf 'let answer = 42\n' >"$T/source.ml"
  [ "$(content_type "$T/source.ml")" != application/x-marlune-document ] || fail "an OCaml source is taken for a score table"
fi
"$HERE/make-save.sh" "$T/score table" 0 1 0 0 0 7A 61
[ "$(content_type "$T/score table")" = application/x-marlune-document ] || fail "a save record is $(content_type "$T/score table")"
# Where nothing owns *.ml, the type claims it.
mkdir -p "$T/no-types"
XDG_DATA_DIRS=$T/no-types cmake --install "$BUILD" --prefix "$T/inst2" >"$T/install2.log" 2>&1 || fail "second install failed"
grep -q 'pattern="\*\.ml"' "$T/inst2/share/mime/packages/$ID.xml" || fail "*.ml not claimed where no type owns it"

# Started the way a desktop starts it, with the launcher's directory not on
# the path.
PATH=/usr/bin:/bin gio launch "$ENTRY" >"$T/launch.log" 2>&1 || fail "gio launch: $(cat "$T/launch.log")"
poll 10 eval 'APP_PID=$(pgrep -f -- "$INST/games/marlune" | head -1); [ -n "$APP_PID" ]' || fail "the desktop entry started nothing: $(cat "$T/launch.log")"
answer_box n
answer_box Return
W=$(main_window) || fail "no main window"
# The statistics window comes from the installed module.
keys_to "$W" F7
S=$(find_window '^成绩统计$' 10) || fail "F7 opened no statistics window"
grep -q "$PROGRAM_DIR/marlune-stats.so" "/proc/$APP_PID/maps" || fail "the statistics module was not the installed one"
keys_to "$S" Escape
poll 5 window_gone_id "$S" || fail "Esc did not close the statistics window"
close_window "$W"
poll 10 eval '! kill -0 "$APP_PID" 2>/dev/null' || fail "the program did not end"
APP_PID=
USER_SAVE=$XDG_DATA_HOME/marlune/ml17.sav
[ -f "$USER_SAVE" ] || fail "no save file in the user's data directory"
[ ! -e "$PROGRAM_DIR/ml17.sav" ] || fail "the save file went into the program's directory"
expect_field "$USER_SAVE" m_nSaveCount 1
echo PASS
