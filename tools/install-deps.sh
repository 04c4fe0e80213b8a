#!/usr/bin/env bash
# Installs every Debian package that building, testing and the demo need.
# Idempotent: when everything is present it touches nothing and needs no network.
# With --linux-only it skips the Windows cross-build tools (the demo needs none).
set -euo pipefail

linux_only=false
[[ "${1:-}" == "--linux-only" ]] && linux_only=true

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev libsndfile1-dev
  # the toolkit's Linux drawing and window backend
  libcairo2-dev libx11-dev
  # plughost gui and the window tests: a private X server, fake input through
  # XTest (the library and xdotool)
  xvfb libxtst-dev xdotool
  binutils
  # the fuzz preset: clang 14 with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # tests only: MPFR, the reference that the engine's powers are checked against
  libmpfr-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: run as root (or install them) and try again" >&2
    exit 1
  fi

  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Windows cross builds and their tests under Wine: MinGW-w64, Wine, Xvfb,
# and libpng built for MinGW (needs cmake and ninja from above).
if [[ "$linux_only" == false ]]; then
  bash "$(dirname "$0")/install-windows-deps.sh"
fi
