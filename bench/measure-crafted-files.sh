#!/usr/bin/env bash
# Measures what crafted huge files cost the real program (not a test; prints
# figures): each file, named on the command line, is read before any window
# shows, and the program's message box must follow. For each: the time from
# launch until the box shows and the program's peak resident memory then,
# beside the bare Qt window's first paint and peak memory measured in the
# same run.
#
#   bench/measure-crafted-files.sh
#
# The files are sparse: they claim and hold gigabytes but take no disk space.
. "$(dirname "$0")/window/lib.sh"

hwm_mb() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
now_ms() { date +%s%3N; }
le32() {
  local v=$(($1 & 0xFFFFFFFF))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255)))"
}
# A file of SIZE bytes starting with the bytes on standard input.
sparse() { cat >"$1"; truncate -s "$2" "$1"; }
GiB=$((1 << 30))

# A signature claiming 1 GiB in a file that long, then a just as long one
# claiming 4 GiB: skipped, then the zeros after it are refused (interval 0).
{ printf 'MLAS'; le32 20070110; le32 1722; printf '\xff\xff\xff'; le32 $GiB; } | sparse "$T/signature-1g.ml" $((GiB + 200))
{ printf 'MLAS'; le32 20070110; le32 1722; printf '\xff\xff\xff'; le32 0xFFFFFFF0; } | sparse "$T/signature-4g.ml" $((4 * GiB + 200))
# The first high-score name claiming 4 GiB: refused at its length.
{ head -c 177 "$SAVE"; printf '\xff\xff\xff'; le32 0xFFFFFFF0; } | sparse "$T/name-4g.ml" $((4 * GiB + 200))
# A character data file claiming 2^31 words, and holding them.
{ printf 'MLCH'; le32 20070110; le32 0x7FFFFFFF; printf '\x07\x07\x00'; } | sparse "$T/data-2g-words.ml" $((4 * GiB + 15))

line=$("$FIRST_PAINT" 400 120 008000 "$BARE" 2>>"$T/app.log" </dev/null) || fail "the bare window never painted"
read -r bare_ms bare_pid <<<"$line"
sleep 1
bare_mb=$(hwm_mb "$bare_pid")
kill "$bare_pid"
echo "bare window: first paint $bare_ms ms, peak memory $bare_mb MB"

for file in signature-1g signature-4g name-4g data-2g-words; do
  start=$(now_ms)
  start_game "$T/$file.ml"
  find_window '^Marlune$' 60 >/dev/null || fail "$file: no message box"
  ms=$(($(now_ms) - start))
  mb=$(hwm_mb "$APP_PID")
  kill "$APP_PID"
  wait_exit 10
  echo "$file: message after $ms ms (ratio $(ratio "$ms" "$bare_ms")), peak memory $mb MB (ratio $(ratio "$mb" "$bare_mb"))"
done
