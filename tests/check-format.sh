#!/usr/bin/env bash
# Every C++ source of the project follows the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp')
clang-format --dry-run --Werror "${sources[@]}"
echo "formatted: ${#sources[@]} files"
