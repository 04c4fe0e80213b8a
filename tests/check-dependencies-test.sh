#!/usr/bin/env bash
# The dependency check run on a made-up tree: each case is one source file
# with one #include on its third line, and the check must name exactly the
# forbidden ones, with file, line and edge, and fail only when there is one.
set -euo pipefail
checker="$(cd "$(dirname "$0")" && pwd)/check-dependencies.sh"
tree=$(mktemp -d "${TMPDIR:-/tmp}/grumbox-deps.XXXXXX")
trap 'rm -rf "$tree"' EXIT

# file | include line | what the check must print for it ("" when allowed)
allowed_cases=(
  'dsp/SameFolder.cpp|#include "Relaxed.h"'
  'dsp/Engine.cpp|#include "dsp/CascadeFilter.h"'
  'host/Base.cpp|#include <cstdint>'
  'host/Entry.cpp|#include "host/EffectFactory.h"'
  'effect/Shell.cpp|#include "dsp/SignalEngine.h"'
  'effect/Shell.h|#include "host/AudioEffectX.h"'
  'effect/Shell2.h|#include "editor/VSTShellGui.h"'
  'effect/Relative.cpp|#include "../dsp/ParameterTable.h"'
  'editor/Gui.cpp|#include "host/AEffEditor.h"'
  'editor/Gui.h|#include "vstgui/CFrame.h"'
  'editor/Tags.h|#include "dsp/ParameterTable.h"'
  'editor/Images.cpp|#include "resources/ResourceIds.h"'
  'editor/Idle.cpp|#include "vstgui/platform/Timing.h"'
  'vstgui/CFrame.cpp|#include "vstgui/platform/Window.h"'
  'vstgui/CBitmap.cpp|#  include <png.h>'
  'vstgui/platform/Window.h|#include "vstgui/platform/Image.h"'
  'vstgui/platform/x11/XWindow.cpp|#include "vstgui/platform/Window.h"'
  'vstgui/platform/x11/XDisplay.cpp|#include <X11/Xlib.h>'
  'vstgui/platform/x11/Cairo.h|#include <cairo.h>'
  'vstgui/platform/x11/Own.cpp|#include "vstgui/platform/x11/Cairo.h"'
  'vstgui/platform/win32/Win.cpp|#include <windows.h>'
  'vstgui/platform/win32/Gdip.h|#include <gdiplus.h>'
  'vstgui/platform/win32/Drop.cpp|#include <oleidl.h>'
)
forbidden_cases=(
  'dsp/Up.cpp|#include "host/AudioEffect.h"|dsp -> host'
  'host/Editor.h|#include "editor/AEffGUIEditor.h"|host -> editor'
  'host/Effect.cpp|#include "effect/VSTShell.h"|host -> effect'
  'editor/Back.cpp|#include "effect/VSTShell.h"|editor -> effect'
  'editor/Engine.cpp|#include "dsp/SignalEngine.h"|editor -> dsp'
  'editor/Window.cpp|#include "vstgui/platform/x11/XWindow.h"|editor -> vstgui/platform/x11'
  'effect/Toolkit.cpp|#include "vstgui/CFrame.h"|effect -> vstgui'
  'effect/Images.cpp|#include "resources/ResourceIds.h"|effect -> resources'
  'effect/Tool.cpp|#include "../tools/plughost/CodeText.h"|effect -> tools'
  'effect/Test.cpp|#include "tests/host/RecordingHost.h"|effect -> tests'
  'effect/Dotted.cpp|#include "editor/../vstgui/CView.h"|effect -> vstgui'
  'vstgui/Listener.cpp|#include "editor/VSTShellGui.h"|vstgui -> editor'
  'vstgui/Backend.cpp|#include "vstgui/platform/x11/Cairo.h"|vstgui -> vstgui/platform/x11'
  'vstgui/platform/Seam.h|#include "vstgui/CFrame.h"|vstgui/platform -> vstgui'
  'vstgui/platform/x11/Frame.cpp|#include "vstgui/CFrame.h"|vstgui/platform/x11 -> vstgui'
  'vstgui/platform/x11/Other.cpp|#include "vstgui/platform/win32/Win.h"|vstgui/platform/x11 -> vstgui/platform/win32'
  'vstgui/Window.cpp|#include <windows.h>|platform header windows.h in vstgui'
  'host/Dll.cpp|#include <Windows.h>|platform header Windows.h in host'
  'effect/Display.cpp|  #  include <X11/Xlib.h>|platform header X11/Xlib.h in effect'
  'editor/Draw.cpp|#include <cairo/cairo.h>|platform header cairo/cairo.h in editor'
  'editor/Drop.cpp|#include <objidl.h>|platform header objidl.h in editor'
  'vstgui/platform/Graphics.h|#include <gdiplus.h>|platform header gdiplus.h in vstgui/platform'
  'dsp/Quoted.cpp|#include "winuser.h"|platform header winuser.h in dsp'
)

write_case() {
  local file=$1 include=$2
  mkdir -p "$tree/$(dirname "$file")"
  printf '// a case of the dependency check\n\n%s\n' "$include" >"$tree/$file"
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Only allowed includes: the check passes and names nothing.
for entry in "${allowed_cases[@]}"; do
  IFS='|' read -r file include <<<"$entry"
  write_case "$file" "$include"
done
if ! output=$(bash "$checker" "$tree" 2>&1); then
  fail "a tree of allowed includes was refused:"
  echo "$output"
fi

# With the forbidden ones added: it fails and names each of them once, and no other.
for entry in "${forbidden_cases[@]}"; do
  IFS='|' read -r file include _ <<<"$entry"
  write_case "$file" "$include"
done
status=0
output=$(bash "$checker" "$tree" 2>/dev/null) || status=$?
[[ $status -eq 1 ]] || fail "exit status $status with forbidden includes, expected 1"
for entry in "${forbidden_cases[@]}"; do
  IFS='|' read -r file include edge <<<"$entry"
  reported=$(grep -F "$file:3: " <<<"$output" || true)
  if [[ -z "$reported" ]]; then
    fail "$file ($include) was not reported"
    continue
  fi
  if [[ "$edge" == "platform header "* ]]; then
    header=${edge#platform header }
    header=${header%% in *}
    part=${edge##* in }
    expected="platform header $header in $part:"
  else
    expected="$edge is not a line"
  fi
  grep -qF "$expected" <<<"$reported" || fail "$file: expected '$expected' in: $reported"
done
reported_count=$(grep -c ': forbidden include' <<<"$output" || true)
[[ $reported_count -eq ${#forbidden_cases[@]} ]] ||
  fail "$reported_count lines reported for ${#forbidden_cases[@]} forbidden includes:" $'\n'"$output"

if ((failures > 0)); then
  exit 1
fi
echo "dependency check: ${#allowed_cases[@]} allowed and ${#forbidden_cases[@]} forbidden includes judged right"
