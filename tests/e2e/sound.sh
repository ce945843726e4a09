#!/usr/bin/env bash
# The sounds really come out: with a sound server of its own (a PulseAudio
# null sink, started for this run only) the countdown is heard on the sink's
# monitor, and nothing is heard before it; the first count's cue, the first
# cue since the start (which loads the sound module and connects), lasts as
# long as the second count's and comes as long before it as the second
# before the third; a cue cuts the one sounding. Without a
# sound server the game starts and counts down silently, and when the
# server dies mid-game the game goes on silently. Skipped (77) when
# PulseAudio or sox is not installed.
. "$(dirname "$0")/lib.sh"
for tool in pulseaudio pactl parec sox; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

SINK=marlune_null
PAREC_PID=
stop_sound_server() {
  [ -n "$PAREC_PID" ] && kill "$PAREC_PID" 2>/dev/null || true
  local pidfile=${XDG_RUNTIME_DIR:-/nonexistent}/pulse/pid
  if [ -f "$pidfile" ]; then
    pulseaudio -k 2>/dev/null || kill "$(cat "$pidfile")" 2>/dev/null || true
  fi
}
trap 'stop_sound_server; cleanup' EXIT

# Answers whatever boxes the start-up shows (the first-run question, a note
# about missing data files) until the main window is there.
start_and_reach_main_window() {
  start_game
  local end=$((SECONDS + 15)) box
  W=
  until W=$(xdotool search --onlyvisible --name '^Zelvo打字$' 2>/dev/null | head -1) && [ -n "$W" ]; do
    app_running || fail "the program ended during start-up"
    [ $SECONDS -lt $end ] || fail "no main window"
    box=$(xdotool search --onlyvisible --name '^Marlune$' 2>/dev/null | head -1 || true)
    if [ -n "$box" ]; then
      keys_to "$box" n
      sleep 0.2
      window_gone_id "$box" || keys_to "$box" Return
      poll 5 window_gone_id "$box" || fail "a start-up box did not close"
    fi
    sleep 0.05
  done
}

# The countdown draws its white number in the otherwise green playfield.
countdown_shows() {
  shoot "$W" "$T/shot.png"
  local height mean
  height=$(identify -format '%h' "$T/shot.png")
  mean=$(convert "$T/shot.png" -crop 490x400+170+$((height - 516 + 50)) -fill black +opaque white -format '%[fx:mean]' info:)
  [ "$mean" != 0 ]
}

# The loudest sample of a recording, 0 to 1.
loudest() { sox "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ {print $3}'; }

# The sounds of a recording, one line each: start and length in seconds.
# A sound is a stretch of samples louder than 1 %, with gaps of less than
# 0.2 s inside it (an underrun of a loaded machine leaves such a gap).
sounds() {
  sox "$1" -t dat -c 1 -r 8000 - | awk '
    /^;/ {next}
    {t = $1; v = $2 < 0 ? -$2 : $2}
    v > 0.01 {if (start == "" || t - last > 0.2) {if (start != "") print start, last - start; start = t} last = t}
    END {if (start != "") print start, last - start}'
}

# Starts and stops recording the null sink's monitor into a file.
# Recording starts only once samples arrive (a loaded machine can take a
# second to connect the recorder).
start_recording() {
  parec -d "$SINK.monitor" --latency-msec=20 --file-format=wav "$1" &
  PAREC_PID=$!
  poll 10 recording_runs "$1" || fail "the recorder never started"
}
recording_runs() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt 20000 ]; }
stop_recording() {
  kill -INT "$PAREC_PID"
  wait "$PAREC_PID" 2>/dev/null || true
  PAREC_PID=
}

start_display
copy_program

# No sound server: the game starts, counts down and goes on, silently.
start_and_reach_main_window
keys_to "$W" F1
poll 5 countdown_shows || fail "no countdown without a sound server"
sleep 0.5
app_running || fail "the game ended without a sound server"
close_window "$W"
wait_exit 10

# A sound server with a null sink, for this run only.
pulseaudio -D -n --exit-idle-time=-1 --log-target=file:"$T/pulse.log" \
  --load="module-null-sink sink_name=$SINK" --load=module-native-protocol-unix ||
  fail "PulseAudio did not start: $(cat "$T/pulse.log" 2>/dev/null)"
poll 10 eval 'pactl info >/dev/null 2>&1' || fail "PulseAudio is not answering"
pactl set-default-sink "$SINK"

start_and_reach_main_window
start_recording "$T/before.wav"
sleep 1.2
stop_recording
start_recording "$T/countdown.wav"
keys_to "$W" F1
poll 5 countdown_shows || fail "no countdown with a sound server"
sleep 2
stop_recording
quiet=$(loudest "$T/before.wav")
loud=$(loudest "$T/countdown.wav")
echo "loudest sample before the countdown: $quiet, during it: $loud"
awk -v q="$quiet" 'BEGIN { exit !(q < 0.01) }' || fail "sound before the countdown ($quiet)"
awk -v l="$loud" 'BEGIN { exit !(l > 0.1) }' || fail "the countdown was silent ($loud)"
# "3" and "2" play the same cue a second apart.
sounds "$T/countdown.wav" >"$T/sounds.txt"
echo "sounds of the countdown (start, length):" $(cat "$T/sounds.txt")
read -r _ first < <(sed -n 1p "$T/sounds.txt")
read -r _ second < <(sed -n 2p "$T/sounds.txt")
[ -n "$second" ] || fail "fewer than two counts heard: $(cat "$T/sounds.txt")"
awk -v a="$first" -v b="$second" 'BEGIN { exit !(a > b - 0.03) }' ||
  fail "the first play of the count's cue lasted $first s, the second $second s"
read -r start1 _ < <(sed -n 1p "$T/sounds.txt")
read -r start2 _ < <(sed -n 2p "$T/sounds.txt")
read -r start3 _ < <(sed -n 3p "$T/sounds.txt")
[ -n "$start3" ] || fail "fewer than three counts heard: $(cat "$T/sounds.txt")"
# Within 0.15 s of the beat: a loaded machine takes tens of milliseconds
# longer to load the sound module and connect, which no player hears as off
# the beat; a count that waits for more (a blocking connection) is.
awk -v a="$start1" -v b="$start2" -v c="$start3" 'BEGIN { exit !((b - a) > (c - b) - 0.15) }' ||
  fail "the first count was heard late: the counts started at $start1, $start2 and $start3 s"

# A cue cuts the one sounding: a saved game with a score for the empty
# high-score table ends with the new best's cue (5.37 s), and the next
# game's first count stops it, so the counts after it are heard apart.
close_window "$W"
wait_exit 10
"$HERE/make-save.sh" "$SAVE" 0 1 500 500 0 61 61
start_and_reach_main_window
keys_to "$W" F4
start_recording "$T/cut.wav"
keys_to "$W" F5
dialog=$(find_window "$NAME_DIALOG" 10) || fail "no name dialog"
keys_to "$dialog" Return
poll 5 window_gone "$NAME_DIALOG" || fail "the name dialog stayed"
sleep 1
keys_to "$W" F1
poll 5 countdown_shows || fail "no countdown after the new best"
sleep 2.5
stop_recording
sounds "$T/cut.wav" >"$T/cut.txt"
echo "sounds of the new best and the countdown (start, length):" $(cat "$T/cut.txt")
longest=$(awk '{print $2}' "$T/cut.txt" | sort -n | tail -1)
awk -v l="$longest" 'BEGIN { exit !(l < 5.3) }' || fail "the new best's cue was not cut ($longest s)"
counts=$(awk '$2 > 0.45 && $2 < 0.6' "$T/cut.txt" | wc -l)
[ "$counts" -ge 2 ] || fail "the counts were not heard apart: $(cat "$T/cut.txt")"

# The sound server dies while a cue sounds (the pause's): the cues after it
# are silent and the game goes on, and ends as usual.
keys_to "$W" F4
sleep 0.2
kill -KILL "$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
poll 5 eval '! pactl info >/dev/null 2>&1' || fail "the sound server did not die"
keys_to "$W" F4 q w e r t F4 F4
sleep 0.5
app_running || fail "the game ended when the sound server died"

close_window "$W"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
