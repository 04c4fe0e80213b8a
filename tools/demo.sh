#!/usr/bin/env bash
# Builds the plug-in and the command-line host, then renders the demo: a
# synthesised riff through four settings, written as WAV files.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --linux-only

cmake --preset linux
cmake --build --preset linux --target Grumbox plughost
build/linux/bin/plughost demo build/linux/Grumbox.so demo-output
