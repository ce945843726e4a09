#!/usr/bin/env bash
# Sets everything up and runs every test: the plain build, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer (clang,
# which also builds the fuzz targets).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/setup.sh build
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

CC=clang CXX=clang++ scripts/setup.sh build-sanitize -DMARLUNE_SANITIZE=ON -DMARLUNE_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-sanitize && ctest --output-on-failure -j"$jobs" --timeout 900 -LE e2e
