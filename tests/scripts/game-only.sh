#!/usr/bin/env bash
# What ./run.sh builds (scripts/setup.sh --game-only, the target
# marlune_playable) is the game, its statistics window's module and its data
# files, and none of the tests, benchmarks or tools that only developers use:
# the first start does not wait for them to compile. Checked on the target
# graph of a fresh configuration with everything on.
set -euo pipefail
SOURCE=${MARLUNE_SOURCE:?MARLUNE_SOURCE must name the source tree}
T=$(mktemp -d "${TMPDIR:-/tmp}/marlune-game-only.XXXXXX")
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo 'set(GRAPHVIZ_CUSTOM_TARGETS TRUE)' >"$T/CMakeGraphVizOptions.cmake"
cmake -S "$SOURCE" -B "$T" -DBUILD_TESTING=ON -DMARLUNE_BENCHMARKS=ON --graphviz="$T/targets.dot" >"$T/configure.log" 2>&1 ||
  fail "configure: $(tail -20 "$T/configure.log")"
grep -q -- '--game-only' "$SOURCE/run.sh" || fail "run.sh does not build the game only"
grep -q -- '--target marlune_playable' "$SOURCE/scripts/setup.sh" || fail "setup.sh --game-only builds more than the game"
graph=$T/targets.dot.marlune_playable
[ -f "$graph" ] || fail "no target marlune_playable"
built=$(grep -o 'label = "[^"]*"' "$graph" | sed 's/label = "\(.*\)"/\1/' | sort -u)
for needed in marlune marlune_stats marlune_char_data marlune_hint_data; do
  grep -qx "$needed" <<<"$built" || fail "the game-only build leaves out $needed"
done
extra=$(grep -E 'test|bench|fuzz|screenshots|GTest|gmock' <<<"$built" || true)
[ -z "$extra" ] || fail "the game-only build also builds: $extra"
echo PASS
