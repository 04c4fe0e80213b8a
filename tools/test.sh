#!/usr/bin/env bash
# Builds everything and runs every test suite: the optimised build, then the
# address and undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

for preset in linux linux-asan; do
  echo "== ${preset}: configure and build"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  echo "== ${preset}: test"
  ctest --preset "$preset"
done
