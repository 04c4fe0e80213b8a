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
# shellcheck source=tests/windows/guihost/guihost-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/guihost-session.sh"
guihost_need_display "$@"

guihost=$1
plugin=$2
shift 2
runner=("$@")

guihost_begin guihost-test

export FAKE_PLUGIN_LOG="$work/log"
guihost_start "$guihost" "$plugin" 60 "$work/shot.png" "${runner[@]}"
guihost_expect_editor_open 200x100

xdotool mousemove $(at 25 50) click 1
expect_lines "begin-edit 0" "automate 0 0.25" "end-edit 0"
xdotool click 4
expect_lines "begin-edit 0" "automate 0 0.35" "end-edit 0"
xdotool click 3
expect_lines "editor size 300x100"
xdotool key alt+F4
expect_lines "editor closed (window closed)" "wrote $work/shot.png 300x100"
guihost_expect_exit

calls=$(sed 's/ idle=[0-9]*$//' "$work/log" | tr '\n' ' ')
[[ "$calls" == "open edit-get-rect edit-open edit-get-rect edit-close close " ]] ||
  fail "the plug-in saw the calls '$calls'"
grep -Eq '^edit-close idle=[1-9][0-9]*$' "$work/log" || fail "the editor had no idle time"

picture=$(identify -format '%w %h %k %[pixel:p{0,0}]' "$work/shot.png")
[[ "$picture" == "300 100 1 srgb(89,128,0)" ]] ||
  fail "screenshot is '$picture', expected '300 100 1 srgb(89,128,0)'"
echo "guihost: clicks, wheel, resize and close reached the editor; screenshot as expected"
