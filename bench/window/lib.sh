# Shared set-up of the window measurements, sourced by the scripts in bench/:
# the end-to-end helpers, the bare Qt window and the first-paint timer, a
# display of its own, and a copy of the program with a save file beside it
# (so no first-run question comes). MARLUNE_BUILD picks another build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export MARLUNE_BUILD=${MARLUNE_BUILD:-$ROOT/build}
export MARLUNE_E2E_CLOSE=${MARLUNE_E2E_CLOSE:-$MARLUNE_BUILD/tests/e2e/marlune_e2e_close}
BARE=$MARLUNE_BUILD/bench/window/marlune_bare_window
FIRST_PAINT=$MARLUNE_BUILD/bench/window/marlune_first_paint
. "$ROOT/tests/e2e/lib.sh"
for tool in "$BARE" "$FIRST_PAINT"; do
  [ -x "$tool" ] || fail "$tool is not built"
done
start_display
copy_program
"$HERE/make-save.sh" "$SAVE" 0 1 0 0 0 7A 61 >/dev/null

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
