#!/usr/bin/env bash
# A host finds the plug-in by its entry points; nothing else may leak out of
# the library's dynamic symbol table.
set -euo pipefail
plugin=$1
exported=$(nm -D --defined-only "$plugin" | awk '{print $3}' | sort | tr '\n' ' ')
expected="VSTPluginMain main "
if [[ "$exported" != "$expected" ]]; then
  echo "exported symbols of $plugin: '$exported'; expected '$expected'" >&2
  exit 1
fi
echo "exports: $exported"
