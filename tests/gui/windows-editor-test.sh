#!/usr/bin/env bash
# windows-editor-test.sh GUIHOST GRUMBOX_DLL PICTURE_CHECK ARTWORK RUNNER...:
# the plug-in DLL's editor in the Windows test host under Wine, driven by real
# pointer events on the X display (xdotool, through the XTest extension).
#
# Wine shows the host's top-level window as an X window that covers exactly
# its client area, named "guihost HWND", and sends pointer events to the Win32
# window under the pointer; the host passes the wheel on to the window under
# the pointer. The test expects, with the printed lines of the host:
#   - the editor open at 500 x 134, the host's X window of that size, and on
#     it the picture that the artwork gives at the default values;
#   - a click on the Drive button: begin-edit 2, automate 2 1, end-edit 2;
#   - a drag on the input gain knob (radius 22, at 64, 34) through points of
#     known angle: (0, 22) 180 degrees is 0.16666664, (22, 0) straight up 0.5,
#     (44, 22) 0 degrees 0.8333333, between one begin-edit and one end-edit;
#   - one wheel notch up on the output gain knob: 0.5 + 0.1, stored as 0.6;
#   - the mode selector clicked at points of its five positions;
#   - after Alt+F4, the host's screenshot showing the editor at those values.
# PICTURE_CHECK (a Windows program) compares a screenshot with the artwork.
#
# Run by CTest inside tools/wine-ctest.sh, it uses that run's display and Wine
# prefix; on its own it starts a virtual display first.
set -euo pipefail

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a bash "$0" "$@"
fi

guihost=$1
plugin=$2
picture_check=$3
artwork=$4
shift 4
runner=("$@")

work=$(mktemp -d "${TMPDIR:-/tmp}/windows-editor-test.XXXXXX")
host=
cleanup() {
  if [[ -n "$host" ]] && kill -0 "$host" 2>/dev/null; then
    kill "$host" 2>/dev/null || true
    wait "$host" 2>/dev/null || true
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

# Editor coordinates to the screen's.
at() {
  echo $((left + $1)) $((top + $2))
}

# Waits until a screenshot of the X window shows the editor at the values.
expect_window_shows() {
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    import -window "$x_window" "$work/live.png" 2>/dev/null &&
      "${runner[@]}" "$picture_check" "$artwork" "$work/live.png" "$@" 2>"$work/check" &&
      return 0
    sleep 0.2
  done
  fail "the window does not show the editor at $*: $(cat "$work/check")"
}

: >"$work/out"
"${runner[@]}" "$guihost" "$plugin" --seconds 120 --screenshot "$work/end.png" \
  >"$work/out" 2>"$work/err" &
host=$!

take_line
pattern='^editor open 500x134 window (0x[0-9a-f]+) at (-?[0-9]+),(-?[0-9]+)$'
[[ "$line" =~ $pattern ]] || fail "unexpected first line '$line'"
window=${BASH_REMATCH[1]}
left=${BASH_REMATCH[2]}
top=${BASH_REMATCH[3]}

x_window=$(xdotool search --name "^guihost $window\$") || fail "no X window 'guihost $window'"
[[ $(wc -l <<<"$x_window") -eq 1 ]] || fail "more than one X window 'guihost $window'"
geometry=$(xdotool getwindowgeometry "$x_window" | sed -n 's/^ *Geometry: //p')
[[ "$geometry" == "500x134" ]] || fail "the host's X window is $geometry, expected 500x134"

expect_window_shows 0.5 0 0 0 0 0 0 0.5

xdotool mousemove $(at 174 104) click 1
expect_lines "begin-edit 2" "automate 2 1" "end-edit 2"

xdotool mousemove $(at 64 56) mousedown 1
expect_lines "begin-edit 0" "automate 0 0.16666664"
xdotool mousemove $(at 86 34)
expect_lines "automate 0 0.5"
xdotool mousemove $(at 108 56)
expect_lines "automate 0 0.8333333"
xdotool mouseup 1
expect_lines "end-edit 0"

xdotool mousemove $(at 414 56) click 4
expect_lines "begin-edit 7" "automate 7 0.6" "end-edit 7"

# The selector (radius 28, at 222, 28) clicked at its five positions: 180
# degrees, straight up, 0 degrees, the dead zone's right and left halves.
xdotool mousemove $(at 222 56) click 1
expect_lines "begin-edit 1" "automate 1 0.16666664" "end-edit 1"
xdotool mousemove $(at 250 28) click 1
expect_lines "begin-edit 1" "automate 1 0.5" "end-edit 1"
xdotool mousemove $(at 277 56) click 1
expect_lines "begin-edit 1" "automate 1 0.8333333" "end-edit 1"
expect_window_shows 0.8333333 0.8333333 1 0 0 0 0 0.6
xdotool mousemove $(at 258 83) click 1
expect_lines "begin-edit 1" "automate 1 1" "end-edit 1"
xdotool mousemove $(at 242 83) click 1
expect_lines "begin-edit 1" "automate 1 0" "end-edit 1"

expect_window_shows 0.8333333 0 1 0 0 0 0 0.6
xdotool key alt+F4
expect_lines "editor closed (window closed)" "wrote $work/end.png 500x134"
status=0
wait "$host" || status=$?
host=
[[ $status -eq 0 ]] || fail "the host ended with status $status"

"${runner[@]}" "$picture_check" "$artwork" "$work/end.png" 0.8333333 0 1 0 0 0 0 0.6 ||
  fail "the host's screenshot does not show the editor at the values set"
echo "Windows editor: opens at 500x134 in the host's window, shows the artwork; a click," \
  "a drag, a wheel notch and the selector's positions are automated"
