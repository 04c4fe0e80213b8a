#!/usr/bin/env bash
# gui-host-test.sh GUIHOST PLUGIN RUNNER...: the Windows test host under Wine
# with the fake editor DLL, driven by real pointer and key events on the X
# display (xdotool, through the XTest extension).
#
# Wine shows a top-level window without a window manager as an X window that
# covers exactly its client area, and delivers pointer events, the wheel
# included, to the Win32 window under the pointer; with the pointer over it,
# Alt+F4 reaches the window too. The test:
#   - finds the host's window by the title "guihost HWND" that the
#     "editor open" line announces;
#   - clicks at (25, 50) in the editor: begin-edit 0, automate 0 0.25, end-edit 0;
#   - turns the wheel one notch up there: Level 0.25 + 0.1, printed as 0.35;
#   - right-clicks: the editor asks for 300 x 100 and the window follows;
#   - closes the window with Alt+F4: the editor closes, the screenshot is
#     300 x 100 in the editor's one colour (red round(0.35 x 255) = 89,
#     green 128, blue 0), and the plug-in saw its editor's whole life in order.
#
# Run by CTest inside tools/wine-ctest.sh, it uses that run's display and Wine
# prefix; on its own it starts a virtual display first (RUNNER, the
# cmake/wine-run.sh command, makes a prefix when none is set).
set -euo pipefail

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a bash "$0" "$@"
fi

guihost=$1
plugin=$2
shift 2
runner=("$@")

work=$(mktemp -d "${TMPDIR:-/tmp}/guihost-test.XXXXXX")
host=
cleanup() {
  if [[ -n "$host" ]] && kill -0 "$host" 2>/dev/null; then
    pkill -P "$host" 2>/dev/null || true
    kill "$host" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- host output:" >&2
  cat "$work/out" >&2 || true
  echo "--- host errors:" >&2
  cat "$work/err" >&2 || true
  exit 1
}

# Lines of the host's output are taken one after the other, into $line.
taken=0
line=
take_line() {
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    if (($(wc -l <"$work/out") > taken)); then
      taken=$((taken + 1))
      line=$(sed -n "${taken}p" "$work/out")
      return 0
    fi
    sleep 0.05
  done
  fail "no line $((taken + 1)) of output within 30 s"
}

expect_lines() {
  local expected
  for expected in "$@"; do
    take_line
    [[ "$line" == "$expected" ]] || fail "line '$line', expected '$expected'"
  done
}

: >"$work/out"
export FAKE_PLUGIN_LOG="$work/log"
"${runner[@]}" "$guihost" "$plugin" --seconds 60 --screenshot "$work/shot.png" \
  >"$work/out" 2>"$work/err" &
host=$!

take_line
pattern='^editor open 200x100 window (0x[0-9a-f]+) at (-?[0-9]+),(-?[0-9]+)$'
[[ "$line" =~ $pattern ]] || fail "unexpected first line '$line'"
window=${BASH_REMATCH[1]}
left=${BASH_REMATCH[2]}
top=${BASH_REMATCH[3]}

found=$(xdotool search --name "^guihost $window\$") || fail "no X window named 'guihost $window'"
[[ $(wc -l <<<"$found") -eq 1 ]] || fail "more than one X window named 'guihost $window'"

xdotool mousemove $((left + 25)) $((top + 50)) click 1
expect_lines "begin-edit 0" "automate 0 0.25" "end-edit 0"
xdotool click 4
expect_lines "begin-edit 0" "automate 0 0.35" "end-edit 0"
xdotool click 3
expect_lines "editor size 300x100"
xdotool key alt+F4
expect_lines "editor closed (window closed)" "wrote $work/shot.png 300x100"

status=0
wait "$host" || status=$?
host=
[[ $status -eq 0 ]] || fail "the host ended with status $status"

calls=$(sed 's/ idle=[0-9]*$//' "$work/log" | tr '\n' ' ')
[[ "$calls" == "open edit-get-rect edit-open edit-get-rect edit-close close " ]] ||
  fail "the plug-in saw the calls '$calls'"
grep -Eq '^edit-close idle=[1-9][0-9]*$' "$work/log" || fail "the editor had no idle time"

picture=$(identify -format '%w %h %k %[pixel:p{0,0}]' "$work/shot.png")
[[ "$picture" == "300 100 1 srgb(89,128,0)" ]] ||
  fail "screenshot is '$picture', expected '300 100 1 srgb(89,128,0)'"
echo "guihost: clicks, wheel, resize and close reached the editor; screenshot as expected"
