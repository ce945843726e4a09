#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds
# the project in build/ (or the directory given as $1, with extra CMake
# arguments after it). Quick when everything is already there.
#
# With --game-only first, installs only what the game needs
# (scripts/packages-game.txt) and builds only the game and its data files
# (a new tree is configured without the tests); otherwise also what the
# tests need (scripts/packages-tests.txt), and everything with the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(scripts/packages-game.txt scripts/packages-tests.txt)
testing=ON
if [ "${1:-}" = --game-only ]; then
  lists=(scripts/packages-game.txt)
  testing=OFF
  shift
fi
build_dir=${1:-build}
shift || true

mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^#' | grep -v '^$')
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ $testing = OFF ]; then
  # Only what the game needs is built; a tree configured with the tests
  # before keeps them (so ./test.sh need not build them again).
  [ -f "$build_dir/CMakeCache.txt" ] && testing_option=() || testing_option=(-DBUILD_TESTING=OFF)
  cmake -S . -B "$build_dir" "${testing_option[@]}" "$@" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)" --target marlune_playable
else
  cmake -S . -B "$build_dir" -DBUILD_TESTING=ON "$@" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)"
fi
