#!/usr/bin/env bash
# Installs what the Windows cross builds and their tests need: the MinGW-w64
# compilers for 32-bit and 64-bit Windows, zlib for both, 32-bit and 64-bit
# Wine, Xvfb, xdotool and ImageMagick for the GUI test under Wine, and a static
# libpng built for each target from Debian's source tarball (Debian ships no
# libpng for MinGW).
#
# libpng lands in $GRUMBOX_MINGW_PREFIX/<triple> (default /opt/grumbox-mingw),
# which cmake/toolchain-mingw-*.cmake search. Idempotent: when everything is
# present it touches nothing and needs no network.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

prefix_root=${GRUMBOX_MINGW_PREFIX:-/opt/grumbox-mingw}
triples=(i686-w64-mingw32 x86_64-w64-mingw32)
packages=(
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64 wine32:i386 xvfb xauth
  # the Windows test host's GUI test: pointer events and reading its screenshot
  xdotool imagemagick
)
libpng_version=1.6.39
libpng_tarball=libpng1.6_${libpng_version}.orig.tar.gz
libpng_sha256=a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441
source_list=/etc/apt/sources.list.d/grumbox-deb-src.sources

apt_updated=false

require_root() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-windows-deps: $1; run as root and try again" >&2
    exit 1
  fi
}

apt_update_once() {
  if [[ $apt_updated == false ]]; then
    apt-get update -q
    apt_updated=true
  fi
}

# 32-bit Wine comes from the i386 architecture.
enable_i386() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    require_root "the i386 architecture is not enabled"
    dpkg --add-architecture i386
    apt_updated=false
  fi
}

install_packages() {
  local missing=() package status
  for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0
  require_root "missing packages: ${missing[*]}"
  echo "install-windows-deps: installing ${missing[*]}"
  apt_update_once
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

libpng_installed() {
  [[ -f "$prefix_root/$1/lib/libpng16.a" && -f "$prefix_root/$1/.libpng-$libpng_version" ]]
}

tarball_verified() {
  [[ -f "$1" ]] && echo "$libpng_sha256  $1" | sha256sum --check --status
}

# Debian's source tarball, through source entries that mirror the binary ones.
fetch_libpng_tarball() {
  local cache=$1
  tarball_verified "$cache/$libpng_tarball" && return 0
  require_root "libpng for MinGW is not built yet"
  if [[ ! -f "$source_list" ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$source_list"
    apt_updated=false
  fi
  apt_update_once
  mkdir -p "$cache"
  (cd "$cache" && apt-get source -q --download-only --tar-only libpng1.6)
  if ! tarball_verified "$cache/$libpng_tarball"; then
    echo "install-windows-deps: $libpng_tarball is missing or its sha256 differs" >&2
    exit 1
  fi
}

build_libpng() {
  local triple=$1 cache=$2 work
  work=$(mktemp -d)
  tar -xzf "$cache/$libpng_tarball" -C "$work"
  cmake -S "$work/libpng-$libpng_version" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-$triple.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix_root/$triple" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" -j2 >"$work/build.log" || { cat "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >/dev/null
  touch "$prefix_root/$triple/.libpng-$libpng_version"
  rm -rf "$work"
  echo "install-windows-deps: libpng $libpng_version for $triple in $prefix_root/$triple"
}

enable_i386
install_packages
for triple in "${triples[@]}"; do
  if ! libpng_installed "$triple"; then
    fetch_libpng_tarball "$prefix_root/src"
    build_libpng "$triple" "$prefix_root/src"
  fi
done
