#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test through CTest, twice:
#   1. the normal build (g++) in build/: every unit and window test;
#   2. a clang build with AddressSanitizer and UndefinedBehaviorSanitizer in
#      build-asan/: every test again, plus each fuzz target for a bounded time
#      (CTest label "fuzz");
#   3. the Qt-free core cross-built for Windows in build-windows/, its suites
#      run under Wine (scripts/test-windows.sh);
#   4. both programs and every suite cross-built for Windows against Qt for
#      Windows (built once into a cache folder, about 20 minutes the first
#      time), the suites run under Wine, the portable zip's programs
#      smoke-tested in a fresh Wine prefix, and the installer tested in two
#      more: per user and for all users (scripts/test-windows-gui.sh).
# Extra arguments go to the ctest runs of stages 1 and 2.
# PITCH_SKIP_SANITIZERS=1 skips stage 2, PITCH_SKIP_WINDOWS=1 stages 3 and 4.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
ASAN_DIR="${ASAN_DIR:-$ROOT/build-asan}"
JOBS="$(nproc)"

bash "$ROOT/scripts/build.sh"
echo "== tests: normal build"
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS" "$@")

if [ "${PITCH_SKIP_SANITIZERS:-0}" != "1" ]; then
  echo "== tests: sanitizer build with fuzz targets"
  CXX=clang++ cmake -S "$ROOT" -B "$ASAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPITCH_SANITIZE=ON -DPITCH_FUZZ=ON -DPITCH_BUILD_BENCHMARKS=OFF
  cmake --build "$ASAN_DIR" -j "$JOBS"
  (
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan-suppressions.txt:print_suppressions=0"
    cd "$ASAN_DIR" && ctest --output-on-failure -j "$JOBS" "$@"
  )
fi

if [ "${PITCH_SKIP_WINDOWS:-0}" != "1" ]; then
  echo "== tests: the core for Windows, under Wine"
  bash "$ROOT/scripts/test-windows.sh"
  echo "== tests: both programs for Windows, under Wine"
  bash "$ROOT/scripts/test-windows-gui.sh"
fi
