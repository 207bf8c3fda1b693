#!/usr/bin/env bash
# Installs every Debian package that building, running and testing both programs needs.
# Skips what is already installed; uses sudo when not running as root.
#   setup.sh            the Linux build, its tests and benchmarks
#   setup.sh --windows  also the Windows builds and their tests under Wine: the
#                       mingw-w64 cross compiler and zlib built for it (its
#                       static libz.a), Qt's host tools and what Qt's
#                       own cross build needs, Wine, the smoke tests' tools,
#                       and NSIS for the installer
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev zlib1g-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue fonts-dejavu-core fonts-dejavu-extra
  poppler-utils
  xvfb xauth imagemagick
  clang libclang-rt-14-dev
  desktop-file-utils appstream shared-mime-info librsvg2-bin dpkg-dev file xdg-utils
)

if [ "${1:-}" = "--windows" ]; then
  PACKAGES+=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
    qt6-base-dev-tools ninja-build xz-utils
    wine wine64 xdotool x11-utils zip unzip nsis python3
  )
fi

install_packages setup "${PACKAGES[@]}"
