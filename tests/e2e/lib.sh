# Shared steps of the end-to-end tests: each test gets its own X display,
# its own HOME and XDG directories and its own copy of the program, so tests
# can run side by side. Sourced by the test scripts; MARLUNE_BUILD names the
# build directory and MARLUNE_E2E_CLOSE the window-closing helper.
set -euo pipefail

BUILD=${MARLUNE_BUILD:?MARLUNE_BUILD must name the build directory}
CLOSE_TOOL=${MARLUNE_E2E_CLOSE:?MARLUNE_E2E_CLOSE must name the close helper}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/marlune-e2e.XXXXXX")
PROG=$T/prog
SAVE=$PROG/ml17.sav
APP_PID=
XVFB_PID=
WESTON_PID=

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$T"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    echo "--- windows shown ---" >&2
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      echo "$w $(xdotool getwindowname "$w" 2>/dev/null)" >&2
    done
    [ -n "${MARLUNE_E2E_SHOTS:-}" ] && xwd -root -silent | convert xwd:- "$MARLUNE_E2E_SHOTS/fail-$$.png" || true
  fi
  if [ -f "$T/app.log" ]; then
    echo "--- program output ---" >&2
    cat "$T/app.log" >&2
  fi
  exit 1
}

# Polls a command until it succeeds or the time (seconds) runs out.
poll() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# A fresh X server on a free display, and fresh user directories.
start_display() {
  mkdir -p "$T/home" "$T/run" "$PROG"
  chmod 700 "$T/run"
  export HOME=$T/home XDG_RUNTIME_DIR=$T/run
  export XDG_DATA_HOME=$T/home/.local/share XDG_CONFIG_HOME=$T/home/.config XDG_CACHE_HOME=$T/home/.cache
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
  exec 3>"$T/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$T/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  poll 10 test -s "$T/display" || fail "Xvfb did not start"
  export DISPLAY=:$(cat "$T/display")
  poll 10 xdpyinfo_ok || fail "display $DISPLAY not reachable"
}
xdpyinfo_ok() { xdotool getmouselocation >/dev/null 2>&1; }

# Whether Weston and Qt's Wayland plug-in are there to run a Wayland desktop.
have_wayland() {
  command -v weston >/dev/null && compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null
}

# A Wayland desktop: Weston in a window of the X server (its X11 back-end),
# on a socket of its own in XDG_RUNTIME_DIR, named in WAYLAND_SOCKET_NAME.
# Keys and the pointer reach its clients through its window, WESTON_WINDOW.
start_weston() {
  WAYLAND_SOCKET_NAME=marlune-e2e-$$
  weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_SOCKET_NAME" --width=1000 --height=740 \
    --idle-time=0 >"$T/weston.log" 2>&1 &
  WESTON_PID=$!
  poll 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME" || fail "Weston did not start: $(cat "$T/weston.log")"
  poll 10 weston_window_shown || fail "Weston shows no window"
  WESTON_WINDOW=$(xdotool search --onlyvisible --class weston | head -1)
}
weston_window_shown() { [ -n "$(xdotool search --onlyvisible --class weston 2>/dev/null)" ]; }

# The program on the Wayland desktop, without a way to the X server.
start_game_on_wayland() {
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" "$PROG/marlune" "$@" \
    >"$T/app.log" 2>&1 &
  APP_PID=$!
}

# Whether the picture of Weston's desktop holds at least $1 pixels of colour
# $2: how a test sees a window on Wayland, where xdotool finds none.
weston_shows() {
  local pixels
  shoot "$WESTON_WINDOW" "$T/desktop.png"
  pixels=$(convert "$T/desktop.png" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$pixels" -ge "$1" ]
}

# The program, its modules (the statistics window's and the sound's) and its
# data files in a directory of their own (a copy run outside an installation
# keeps its save file beside itself).
copy_program() {
  mkdir -p "$PROG"
  cp "$BUILD/marlune" "$BUILD/marlune-stats.so" "$BUILD/marlune-sound.so" "$PROG/"
  for f in mlchs.dat mlchs16.dat marlune-hints.dat mlcommon.txt; do
    [ -f "$BUILD/$f" ] && cp "$BUILD/$f" "$PROG/"
  done
  return 0
}

start_game() {
  "$PROG/marlune" "$@" >"$T/app.log" 2>&1 &
  APP_PID=$!
}

# Prints the id of the visible window whose name matches, waiting for it.
find_window() {
  local pattern=$1 seconds=${2:-10} id=
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    app_running || return 1
    sleep 0.05
  done
  return 1
}
window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

app_running() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }

# Waits for the program to end; its exit status is in EXIT_STATUS.
wait_exit() {
  poll "${1:-10}" eval '! app_running' || fail "the program did not end"
  EXIT_STATUS=0
  wait "$APP_PID" || EXIT_STATUS=$?
  APP_PID=
}

# Gives the window the keyboard focus (needed again after every dialog, as
# nothing else hands it back without a window manager), then sends keys.
keys_to() {
  local window=$1; shift
  xdotool windowfocus --sync "$window"
  xdotool key --delay 60 "$@"
}
type_to() {
  local window=$1; shift
  xdotool windowfocus --sync "$window"
  xdotool type --delay 100 "$@"
}

# The main window, once the game shows it (after any start-up question).
main_window() { find_window '^Zelvo打字$' "${1:-10}"; }
# The title of the name dialog at a game's end, for find_window and
# window_gone.
NAME_DIALOG='^请留下大名$'

# Answers the box with the caption "Marlune" by a key.
answer_box() {
  local box
  box=$(find_window '^Marlune$' 10) || fail "no message box appeared"
  keys_to "$box" "$1"
  poll 5 window_gone_id "$box" || fail "the message box did not close"
}
window_gone_id() { ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

close_window() { "$CLOSE_TOOL" "$1"; }

# A picture of one window (for looking at it, and for pixel checks).
shoot() { xwd -id "$1" -silent | convert xwd:- "$2"; }

# The value of an integer field in the data tool's description of a file.
field() {
  local file=$1 name=$2
  "$BUILD/marlune-data" info "$file" | sed -n "s/^ *\"$name\": *\(-\{0,1\}[0-9]\{1,\}\),\{0,1\}$/\1/p" | head -1
}
expect_field() {
  local file=$1 name=$2 want=$3 got
  got=$(field "$file" "$name")
  [ "$got" = "$want" ] || fail "$name is '$got', expected $want"
}

# The text of a message box, read off the screen enlarged (by $2 per cent,
# tesseract page mode $3) with its Chinese data, blanks dropped.
box_text() {
  shoot "$1" "$T/box.png"
  convert "$T/box.png" -resize "${2:-300}%" -colorspace Gray "$T/box-large.png"
  # One thread: tesseract's OpenMP threads spin against each other when
  # several end-to-end tests read boxes at once, and a read then takes minutes.
  OMP_THREAD_LIMIT=1 tesseract "$T/box-large.png" - -l chi_sim+eng --psm "${3:-3}" 2>/dev/null | tr -d ' '
}
have_ocr() { command -v tesseract >/dev/null && tesseract --list-langs 2>/dev/null | grep -qx chi_sim; }

# Waits for a message box and checks that its text holds each pattern
# (skipped without tesseract); prints the box's id. Tesseract misreads small
# glyphs now and then, differently at each size, so the box is read at
# several sizes and page modes and the patterns are looked for in all the
# readings together; the last rounds also cover a box caught before it had
# drawn its text.
expect_box() {
  local box text= pattern missing reading
  box=$(find_window '^Marlune$' 10) || fail "no message box (wanted: $*)"
  have_ocr || { echo "$box"; return 0; }
  for reading in "300 3" "400 6" "200 6" "500 3" "300 6" "400 3" "300 3" "400 6"; do
    # shellcheck disable=SC2086
    text+=$(box_text "$box" $reading)$'\n'
    missing=
    for pattern in "$@"; do
      grep -q -- "$pattern" <<<"$text" || { missing=$pattern; break; }
    done
    [ -z "$missing" ] && { echo "$box"; return 0; }
    sleep 0.2
  done
  fail "the box does not say '$missing': $text"
}

# The real fcitx5 pinyin input method on a session bus of the run's own:
# keyboard-us first, pinyin second, ctrl+space between them, a state for
# each window; the program started after it uses it. Skips the test (77)
# when fcitx5 is not installed.
start_pinyin() {
  local tool
  for tool in fcitx5 fcitx5-remote dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  mkdir -p "$XDG_CONFIG_HOME/fcitx5"
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF
  cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'EOF'
[Hotkey/TriggerKeys]
0=Control+space

[Behavior]
ShareInputState=No
EOF
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$T/run/bus
  dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile >"$T/dbus.log" 2>&1 &
  DBUS_PID=$!
  fcitx_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
  }
  poll 10 test -S "$T/run/bus" || fail "the session bus did not start"
  fcitx5 >"$T/fcitx.log" 2>&1 &
  FCITX_PID=$!
  stop_services() {
    kill "$FCITX_PID" "$DBUS_PID" 2>/dev/null || true
    cleanup
  }
  trap stop_services EXIT
  poll 30 fcitx_owned || { cat "$T/fcitx.log" >&2; fail "fcitx5 did not come up on the session bus"; }
  export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
}

# Gives a window the keyboard and switches its input context to pinyin.
has_input_context() { case $(fcitx5-remote 2>/dev/null) in 1 | 2) return 0 ;; esac; return 1; }
pinyin_on() { [ "$(fcitx5-remote -n 2>/dev/null)" = pinyin ]; }
to_pinyin() {
  xdotool windowfocus --sync "$1"
  poll 10 has_input_context || fail "no input context for window $1"
  local try
  for try in 1 2 3; do
    pinyin_on && return 0
    xdotool key ctrl+space
    poll 5 pinyin_on && return 0
  done
  fail "pinyin did not come on"
}

# The candidate window: "x y" of the visible one, nothing while none shows.
candidates() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Fcitx5 Input Window$' 2>/dev/null); do
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
    return 0
  done
  return 1
}
candidates_shown() { candidates >/dev/null; }
candidates_gone() { ! candidates >/dev/null; }
# Types pinyin and waits until the input method holds it as a preedit.
compose() {
  xdotool type --delay 100 "$1"
  poll 10 candidates_shown || fail "no candidates for $1"
}
# Picks a candidate (a digit or space) and waits until the commit is done.
pick() {
  xdotool key "$1"
  poll 10 candidates_gone || fail "the candidates stayed after $1"
}

