#!/usr/bin/env bash
# The Qt-free core (platformfile, tacticdata, viewerdata) and its GoogleTest
# suites cross-built for 64-bit Windows with mingw-w64 into build-windows/ (or
# $WINDOWS_BUILD_DIR), then every suite run under wine64 through CTest.
#
# Wine runs in a throwaway prefix and temporary folder of its own, made for
# this run and removed after it. When this script runs as root (as CI does),
# Wine runs as an unprivileged user ($PITCH_WINE_USER, default "nobody"): as
# root Wine would write read-only files, which the tests check it does not.
# Extra arguments go to ctest.
#
# Internal: "test-windows.sh --run-under-wine PROGRAM ARGS..." is the emulator
# CTest starts each test program with.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

wine_program() {
  if [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64; else command -v wine64 || command -v wine; fi
}

# Runs a command with Wine's environment: the private prefix, temporary folder
# and home, no display, a UTF-8 locale (Wine maps file names through it), as
# the unprivileged user when there is one.
as_wine_user() {
  local run="$PITCH_WINE_RUN_DIR"
  local env=(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$run/home" TMPDIR="$run/tmp"
             WINEPREFIX="$run/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
             PITCH_SCRATCH_WINE_PREFIX=1)
  if [ -n "${PITCH_WINE_RUN_AS:-}" ]; then
    runuser -u "$PITCH_WINE_RUN_AS" -- "${env[@]}" "$@"
  else
    "${env[@]}" "$@"
  fi
}

if [ "${1:-}" = "--run-under-wine" ]; then
  shift
  program="$(basename "$1")"
  shift
  cd "$PITCH_WINE_RUN_DIR/bin"
  as_wine_user "$(wine_program)" "$PITCH_WINE_RUN_DIR/bin/$program" "$@"
  exit
fi

BUILD_DIR="${WINDOWS_BUILD_DIR:-$ROOT/build-windows}"

# 1. Packages: the cross compiler, Wine (64-bit programs only: no i386
#    architecture needed) and GoogleTest's sources. Skips what is installed.
bash "$ROOT/scripts/setup.sh" --windows

# 2. The cross build: optimised, without debug information (a fifth quicker
#    to build than -O2, and far smaller).
cmake -S "$ROOT" -B "$BUILD_DIR" \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 -DPITCH_GUI=OFF -DPITCH_BUILD_BENCHMARKS=OFF \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=bash;$ROOT/scripts/test-windows.sh;--run-under-wine"
cmake --build "$BUILD_DIR" -j "$(nproc)"

# 3. A private run folder: the test programs and their data, the Wine prefix,
#    its home and temporary folder, all owned by the user Wine runs as.
export PITCH_WINE_RUN_AS="" PITCH_WINE_RUN_DIR
run_base="${TMPDIR:-/tmp}"
if [ "$(id -u)" -eq 0 ]; then
  PITCH_WINE_RUN_AS="${PITCH_WINE_USER:-nobody}"
  run_base=/tmp  # a folder that user can reach
fi
PITCH_WINE_RUN_DIR="$(mktemp -d "$run_base/pitch-wine.XXXXXX")"
cleanup() {
  as_wine_user wineserver -k >/dev/null 2>&1 || true
  rm -rf "$PITCH_WINE_RUN_DIR"
}
trap cleanup EXIT
mkdir -p "$PITCH_WINE_RUN_DIR/bin" "$PITCH_WINE_RUN_DIR/home" "$PITCH_WINE_RUN_DIR/tmp" \
  "$PITCH_WINE_RUN_DIR/prefix"
cp "$BUILD_DIR"/tests/*.exe "$PITCH_WINE_RUN_DIR/bin/"
chmod 755 "$PITCH_WINE_RUN_DIR"
if [ -n "$PITCH_WINE_RUN_AS" ]; then chown -R "$PITCH_WINE_RUN_AS" "$PITCH_WINE_RUN_DIR"; fi

echo "test-windows: making the Wine prefix (as ${PITCH_WINE_RUN_AS:-$(id -un)})"
# One server kept running for the prefix's making and every suite (ended by
# cleanup). The prefix's own services start with it here, so no test starts
# them: they would keep the test's output open and CTest waiting.
as_wine_user wineserver -p
as_wine_user "$(wine_program)" wineboot -i >/dev/null 2>&1

# 4. Every suite under Wine.
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" "$@")
