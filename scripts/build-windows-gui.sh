#!/usr/bin/env bash
# Cross-builds both programs for Windows x86-64 (mingw-w64) against the Qt that
# scripts/build-qt-windows.sh makes, into build-windows-gui/.
#   bash scripts/build-windows-gui.sh [cmake --build arguments, e.g. --target pitchwright]
# Without arguments everything is built: both programs and the test suites.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${PITCH_WINDOWS_GUI_BUILD:-$ROOT/build-windows-gui}"

QT_PREFIX="$(bash "$ROOT/scripts/build-qt-windows.sh" | tail -n 1)"
# giflib for the GIF export: static, from Debian's source package, cached beside Qt.
GIF_PREFIX="$(bash "$ROOT/scripts/build-giflib-windows.sh" | tail -n 1)"
# The icons are rendered with rsvg-convert and joined into .ico files by ImageMagick.
bash "$ROOT/scripts/setup.sh" --windows >&2

# The Qt and giflib prefixes are roots of their own for the target's packages; the Qt host
# tools (moc, rcc, uic) are Debian's, from /usr. Qt's DLLs use the mingw
# runtime DLLs, so the programs use the same ones (no linker flags linking a
# second, static copy of the runtimes).
# A build folder made against another Qt (its flags changed, so its cache folder did) keeps
# that Qt's package folders in its CMake cache: start its configuration afresh.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -qF "CMAKE_PREFIX_PATH:UNINITIALIZED=$QT_PREFIX" "$BUILD/CMakeCache.txt"; then
  rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$QT_PREFIX" \
  -DCMAKE_FIND_ROOT_PATH="$QT_PREFIX;$GIF_PREFIX" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_EXE_LINKER_FLAGS="" \
  -DPITCH_BUILD_TESTS="${PITCH_WINDOWS_GUI_TESTS:-ON}" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  -DPITCH_BUILD_BENCHMARKS=OFF >&2
cmake --build "$BUILD" -j"${PITCH_JOBS:-$(nproc)}" "$@" >&2
echo "$BUILD"
