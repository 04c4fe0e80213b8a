#!/usr/bin/env bash
# Builds everything and runs every test suite:
#   linux       the optimised build: every suite, the plug-in's exports, formatting,
#               include dependencies
#   linux-asan  the same suites under the address and undefined-behaviour sanitizers
#   linux-tsan  parameters set from a second thread while audio runs or the editor opens and closes, thread sanitizer
#   linux-fuzz  the dispatcher and processing fuzz targets (clang, libFuzzer), fixed runs
#   win32/win64 the Windows DLLs cross-built with MinGW-w64, their export and import
#               tables checked, the portable suites run under 32- and 64-bit Wine
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

build_and_test() {
  local preset=$1
  echo "== ${preset}: configure and build"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  echo "== ${preset}: test"
  case "$preset" in
    win*) bash tools/wine-ctest.sh "$preset" ;;
    *) ctest --preset "$preset" ;;
  esac
}

for preset in linux linux-asan linux-tsan linux-fuzz win32 win64; do
  build_and_test "$preset"
done
