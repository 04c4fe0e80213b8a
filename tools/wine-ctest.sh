#!/usr/bin/env bash
# wine-ctest.sh PRESET [CTEST ARGS...]: runs the CTest suites of a Windows
# preset (win32 or win64) under Wine on a virtual X display.
#
# One fresh Wine prefix per run, of the preset's own width (a 32-bit prefix for
# win32, so the 32-bit tests see a 32-bit Windows), set up once and removed
# afterwards; its Wine server stays up for the whole run, so each test program
# starts quickly. cmake/wine-run.sh starts every test program inside it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift

case "$preset" in
  win32) export WINEARCH=win32 ;;
  win64) export WINEARCH=win64 ;;
  *) echo "wine-ctest: unknown Windows preset '$preset'" >&2; exit 2 ;;
esac

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/grumbox-wine-$preset.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

xvfb-run -a bash -c '
  wineserver -p
  wineboot --init
  ctest --preset "$@"
' wine-ctest "$preset" "$@"
