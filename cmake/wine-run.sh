#!/usr/bin/env bash
# Runs one Windows program under Wine for CTest (CMAKE_CROSSCOMPILING_EMULATOR)
# and exits with the program's own exit status.
#
# Inside tools/wine-ctest.sh it uses that run's Wine prefix and display. Started
# on its own it makes a fresh prefix and a virtual display for this one program
# and removes them afterwards.
set -uo pipefail

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a bash "$0" "$@"
fi

export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs while a prefix is set up, no desktop
# menu entries, and no debugger that waits when a program crashes.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d}

if [[ -z "${WINEPREFIX:-}" ]]; then
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/grumbox-wine.XXXXXX")
  export WINEPREFIX
  trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
fi

wine "$@"
status=$?
exit "$status"
