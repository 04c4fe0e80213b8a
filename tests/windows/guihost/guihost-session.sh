# shellcheck shell=bash
# guihost-session.sh: shell functions for tests that drive the Windows test
# host (guihost.exe) under Wine with real pointer and key events on the X
# display (xdotool, through the XTest extension). Sourced, not run.
#
# Wine shows a top-level window without a window manager as an X window that
# covers exactly its client area, named "guihost HWND" by the host.
#
# Use:
#   guihost_need_display "$@"            # first: re-run under xvfb-run if no DISPLAY
#   guihost_begin NAME                   # a work folder $work, cleaned up on exit
#   guihost_start GUIHOST PLUGIN SECONDS SCREENSHOT RUNNER...
#   guihost_expect_editor_open WxH       # sets $window, $left, $top and $x_window
#   expect_lines LINE...                 # the host's next lines, in order
#   at X Y                               # editor coordinates to the screen's
#   guihost_expect_exit                  # the host ends with status 0
#   fail MESSAGE                         # ends the test, showing the host's output

# Called by the test script with its arguments: without a display, runs the
# script again under a virtual one.
guihost_need_display() {
  if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a bash "$0" "$@"
  fi
}

# Makes the work folder $work (NAME in its name) and ends the host and removes
# the folder when the script exits.
guihost_begin() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  host=
  taken=0
  line=
  : >"$work/out"
  : >"$work/err"
  trap guihost_cleanup EXIT
}

# The runner (cmake/wine-run.sh) starts Wine as its child: that goes first.
guihost_cleanup() {
  if [[ -n "$host" ]] && kill -0 "$host" 2>/dev/null; then
    pkill -P "$host" 2>/dev/null || true
    kill "$host" 2>/dev/null || true
    wait "$host" 2>/dev/null || true
  fi
  rm -rf "$work"
}

fail() {
  echo "FAILED: $*" >&2
  echo "--- host output:" >&2
  cat "$work/out" >&2 || true
  echo "--- host errors:" >&2
  cat "$work/err" >&2 || true
  exit 1
}

# Starts the host in the background, its output in $work/out and $work/err,
# its process in $host.
guihost_start() {
  local guihost=$1 plugin=$2 seconds=$3 screenshot=$4
  shift 4
  "$@" "$guihost" "$plugin" --seconds "$seconds" --screenshot "$screenshot" \
    >"$work/out" 2>"$work/err" &
  host=$!
}

# Lines of the host's output are taken one after the other, into $line.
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

# The host's first line announces the editor at SIZE (WxH), its window and
# where the editor's top left corner is on the screen; the X window of that
# name must be the only one.
guihost_expect_editor_open() {
  local size=$1
  take_line
  local pattern="^editor open ${size} window (0x[0-9a-f]+) at (-?[0-9]+),(-?[0-9]+)\$"
  [[ "$line" =~ $pattern ]] || fail "unexpected first line '$line'"
  window=${BASH_REMATCH[1]}
  left=${BASH_REMATCH[2]}
  top=${BASH_REMATCH[3]}
  x_window=$(xdotool search --name "^guihost $window\$") ||
    fail "no X window named 'guihost $window'"
  [[ $(wc -l <<<"$x_window") -eq 1 ]] || fail "more than one X window named 'guihost $window'"
}

# Editor coordinates to the screen's.
at() {
  echo $((left + $1)) $((top + $2))
}

# Waits for the host to end and fails unless its status is 0.
guihost_expect_exit() {
  local status=0
  wait "$host" || status=$?
  host=
  [[ $status -eq 0 ]] || fail "the host ended with status $status"
}
