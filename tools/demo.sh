#!/usr/bin/env bash
# Builds the plug-in and the command-line host, then renders the demo: a
# synthesised riff through four settings, written as WAV files, and a
# screenshot of the editor at its default values.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --linux-only

cmake --preset linux
cmake --build --preset linux --target Grumbox plughost
build/linux/bin/plughost demo build/linux/Grumbox.so demo-output

# The editor in plughost's window on the current display, or on a virtual one
# when there is none.
editor_shot=(build/linux/bin/plughost gui build/linux/Grumbox.so --screenshot
  demo-output/editor.png)
if [[ -n "${DISPLAY:-}" ]]; then
  "${editor_shot[@]}"
else
  xvfb-run -a "${editor_shot[@]}"
fi
