#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it from the build: section games;
# the libraries' packages worked out from the binaries and, besides, the fonts
# and Qt's translations the game reads; Wayland, the toolkit's Chinese face
# and an input method recommended; every package it depends on installed here
# (as on any machine the game's list was installed on); no maintainer scripts;
# only code and the installed marker under lib/, the data files under share/;
# the desktop entry, the icon, the MIME package and the metainfo named by the
# application's id; no lintian error; AppStream's check of the unpacked tree
# clean but for its doubt about the .test domain of the id. Unpacked into a
# scratch root (dpkg -x), the game starts from it under Xvfb and reads its
# data files from share/: with a Chinese game saved it comes straight to its
# window, and with the data directory taken away it says first that the data
# files are missing; its window's class is the entry's StartupWMClass, and on
# Wayland (Weston, where it is installed) its window's app id the
# application's id. Skipped (77) without dpkg-dev, lintian or appstream.
. "$(dirname "$0")/lib.sh"
for tool in dpkg-shlibdeps lintian appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
ID=${MARLUNE_APP_ID:?MARLUNE_APP_ID must name the application id}

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$T/pkg" >"$T/cpack.log" 2>&1 || fail "cpack: $(tail -20 "$T/cpack.log")"
debs=("$T"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
DEB=${debs[0]}

# The control fields.
field_of() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field_of Section)" = games ] || fail "section $(field_of Section)"
depends=$(field_of Depends)
for package in fonts-liberation2 fonts-lato fonts-arphic-gkai00mp fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n libqt6widgets6 \
    libqt6charts6 libpulse0 libsqlite3-0; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
recommends=$(field_of Recommends)
for package in qt6-wayland fonts-noto-cjk; do
  grep -Eq "(^|, )$package(,|$)" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done
grep -q 'fcitx5-chinese-addons | ibus-libpinyin' <<<"$recommends" || fail "Recommends no input method: $recommends"
printf 'Source: marlune\n\nPackage: marlune\nArchitecture: any\n' >"$T/control"
dpkg-checkbuilddeps -d "$depends" "$T/control" >"$T/deps.log" 2>&1 || fail "dependencies not installed here: $(cat "$T/deps.log")"
members=$(dpkg-deb --ctrl-tarfile "$DEB" | tar -t | grep -v '/$' | sort | tr '\n' ' ')
[ "$members" = "./control ./md5sums " ] || fail "control members: $members"

# The files.
ROOT=$T/root
dpkg-deb -x "$DEB" "$ROOT"
PROGRAM_DIR=$ROOT/usr/lib/games/marlune
[ "$(readlink -f "$ROOT/usr/games/marlune")" = "$PROGRAM_DIR/marlune" ] || fail "the launcher points at $(readlink "$ROOT/usr/games/marlune")"
while IFS= read -r file; do
  case $file in
    */marlune.installed) ;;
    *) [ "$(od -An -tx1 -N4 "$file")" = " 7f 45 4c 46" ] || fail "not code under lib/: ${file#"$ROOT"}" ;;
  esac
done < <(find "$ROOT/usr/lib" -type f)
# Every data file the build makes beside the program.
IFS=: read -ra data_files <<<"${MARLUNE_DATA_FILES:?MARLUNE_DATA_FILES must name the data files}"
for f in "${data_files[@]}"; do
  [ -f "$ROOT/usr/share/games/marlune/${f##*/}" ] || fail "no ${f##*/} under share/"
done
[ -f "$ROOT/usr/share/games/marlune/mlchs16.dat" ] || fail "no character data in the package"
for f in applications/$ID.desktop mime/packages/$ID.xml metainfo/$ID.metainfo.xml icons/hicolor/48x48/apps/$ID.png \
    man/man6/marlune.6.gz doc/marlune/copyright doc/marlune/changelog.gz; do
  [ -f "$ROOT/usr/share/$f" ] || fail "not in the package: usr/share/$f"
done
ENTRY=$ROOT/usr/share/applications/$ID.desktop
grep -qx "Icon=$ID" "$ENTRY" || fail "the entry's icon is $(grep '^Icon=' "$ENTRY")"
grep -qx 'Exec=/usr/games/marlune %f' "$ENTRY" || fail "the entry starts $(grep '^Exec=' "$ENTRY")"
problems=$(desktop-file-validate "$ENTRY" 2>&1) || true
[ -z "$problems" ] || fail "desktop-file-validate: $problems"

# lintian's and AppStream's checks.
lintian --fail-on error "$DEB" >"$T/lintian.log" 2>&1 || fail "lintian: $(cat "$T/lintian.log")"
appstreamcli validate-tree --pedantic --no-net "$ROOT" >"$T/appstream.log" 2>&1 || fail "appstream: $(cat "$T/appstream.log")"
remarks=$(grep -E '^ *[EWIP]: ' "$T/appstream.log" | grep -v ": cid-maybe-not-rdns $ID$" || true)
[ -z "$remarks" ] || fail "appstream: $remarks"

# The unpacked game, with a Chinese game saved in the user's data directory.
start_display
USER_DIR=$XDG_DATA_HOME/marlune
mkdir -p "$USER_DIR"
"$HERE/make-save.sh" "$USER_DIR/ml17.sav" 1 1 0 0 0 C8CB D6D0 B9FA C8CB
# Started by its launcher.
PROG=$ROOT/usr/games
start_game
W=$(main_window) || fail "no main window (or a box at start-up: the data files not found)"
# On X11 the desktop finds the entry by the window's class.
wm_class=$(xprop -id "$W" WM_CLASS)
entry_class=$(sed -n 's/^StartupWMClass=//p' "$ENTRY")
grep -q ", \"$entry_class\"$" <<<"$wm_class" || fail "the entry's StartupWMClass $entry_class is not the window's: $wm_class"
close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
expect_field "$USER_DIR/ml17.sav" m_nGroup 1
expect_field "$USER_DIR/ml17.sav" m_nSaveCount 2
[ -z "$(find "$ROOT" -name 'ml17.sav*' -o -name 'history.sqlite*')" ] || fail "the game wrote into its own tree"

# On Wayland the window's app id is the id that names the desktop entry, by
# which the desktop finds the entry of the running game.
if have_wayland; then
  start_weston
  WAYLAND_DEBUG=client start_game_on_wayland
  poll 20 eval 'grep -q "set_app_id(" "$T/app.log"' || fail "no app id given on Wayland"
  app_id=$(grep -o 'set_app_id("[^"]*")' "$T/app.log" | sort -u)
  [ "$app_id" = "set_app_id(\"$ID\")" ] || fail "the app id on Wayland: $app_id"
  # Ended once its window is up, as at the end of a session.
  poll 20 weston_shows 150000 'srgb(0,128,0)' || fail "no game window on Weston"
  kill -TERM "$APP_PID"
  wait_exit 20
else
  echo "Wayland left out: Weston or Qt's Wayland plug-in is not installed"
fi

mv "$ROOT/usr/share/games/marlune" "$ROOT/usr/share/games/elsewhere"
start_game
find_window '^Marlune$' 10 >/dev/null || fail "no box at start-up without the data directory"
window_gone '^Zelvo打字$' || fail "the main window showed before the box"
echo PASS
