#!/usr/bin/env bash
# Builds the plug-in and the command-line host, then renders the demo: a
# synthesised riff through four settings, written as WAV files, and a
# screenshot of the editor (drive on, input gain at 0.8) taken on a virtual
# display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --linux-only

cmake --preset linux
cmake --build --preset linux --target Grumbox plughost
build/linux/bin/plughost demo build/linux/Grumbox.so demo-output
xvfb-run -a build/linux/bin/plughost gui build/linux/Grumbox.so --seconds 1 \
  --set Drive=1 --set "Input Gain=0.8" --screenshot demo-output/editor.png
