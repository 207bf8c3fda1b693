#!/usr/bin/env bash
# Builds Qt 6 for Windows x86-64 from Debian's own qt6-base source package with Debian's
# mingw-w64 (posix threads), into a cache folder outside the clone, and reuses it when present.
# Prints the Qt prefix as its last line of output.
#
#   bash scripts/build-qt-windows.sh            build when missing, print the prefix
#   bash scripts/build-qt-windows.sh --print    print the prefix the build would use, build nothing
#
# The source package comes through the machine's usual archive (scripts/lib/debian-source.sh);
# the machine's apt configuration is never changed.
# Host tools (moc, rcc, uic, ...) are Debian's, from /usr, so the version built is the version
# of the installed qt6-base-dev-tools.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/lib/debian-source.sh"
MODE="${1:-build}"

# Everything the Qt build needs (qt6-base-dev-tools gives the host tools and
# their CMake files).
bash "$ROOT/scripts/setup.sh" --windows >&2

QT_VERSION_FULL="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"   # e.g. 6.4.2+dfsg-10
QT_VERSION="${QT_VERSION_FULL%%+*}"
QT_VERSION="${QT_VERSION%%-*}"
MINGW_VERSION="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"

# The toolchain Qt is built with: Debian's mingw-w64 with posix threads.
TOOLCHAIN_TEXT='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
'

# Only what the programs and their tests use: Core, Gui, Widgets, Print Support, Concurrent, Test, the windows and
# offscreen platform plug-ins, the Windows styles and PNG. Bundled third-party libraries
# throughout (the dfsg repack lacks wintab, hence no tablet events). No OpenGL at all.
QT_FLAGS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_MANUAL_TESTS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
  -DFEATURE_system_sqlite=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=ON
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=ON -DFEATURE_printsupport=ON -DFEATURE_openssl=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
)

FLAGS_HASH="$(printf '%s\n' "$QT_VERSION_FULL" "$TOOLCHAIN_TEXT" "${QT_FLAGS[@]}" | sha256sum | cut -c1-12)"
CACHE_ROOT="${PITCH_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pitchwright}"
PREFIX="$CACHE_ROOT/qt-$QT_VERSION-mingw-$MINGW_VERSION-$FLAGS_HASH"

if [ "$MODE" = "--print" ]; then
  echo "$PREFIX"
  exit 0
fi

if [ -f "$PREFIX/.complete" ]; then
  echo "build-qt-windows: reusing Qt $QT_VERSION for Windows in $PREFIX" >&2
  echo "$PREFIX"
  exit 0
fi

mkdir -p "$CACHE_ROOT"
# One build at a time per cache folder; a second caller waits and then reuses it.
exec 9>"$CACHE_ROOT/.lock-$FLAGS_HASH"
flock 9
if [ -f "$PREFIX/.complete" ]; then
  echo "build-qt-windows: reusing Qt $QT_VERSION for Windows in $PREFIX" >&2
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE_ROOT/work-$FLAGS_HASH"
started=$(date +%s)
echo "build-qt-windows: building Qt $QT_VERSION_FULL for Windows (mingw $MINGW_VERSION) in $WORK" >&2
# The source package, fetched and unpacked (Debian's patches applied) into $WORK/src.
fetch_sources() {
  rm -rf "$WORK"
  fetch_debian_source build-qt-windows "$WORK" "qt6-base=$QT_VERSION_FULL" qt6-base
  touch "$WORK/src/.ready"
}

# An interrupted build with its sources in place goes on where it stopped.
if [ -f "$WORK/src/.ready" ]; then
  echo "build-qt-windows: going on with the interrupted build in $WORK" >&2
else
  fetch_sources
fi

printf '%s' "$TOOLCHAIN_TEXT" > "$WORK/toolchain.cmake"

# --- configure, build, install into a staging folder, then move into place ---
STAGE="$PREFIX.partial"
rm -rf "$STAGE"
cmake -S "$WORK/src/qt6-base" -B "$WORK/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$WORK/toolchain.cmake" \
  -DCMAKE_INSTALL_PREFIX="$STAGE" \
  "${QT_FLAGS[@]}" >&2
nice -n 10 cmake --build "$WORK/build" -j"${PITCH_JOBS:-2}" >&2
cmake --install "$WORK/build" >&2
# The install writes its own prefix into a few files; the folder moves once, to its final name.
grep -rlI --null -F "$STAGE" "$STAGE" | xargs -0 -r sed -i "s|$STAGE|$PREFIX|g"
# Licence texts for a release: Qt's own, and those of the bundled third-party libraries.
mkdir -p "$STAGE/licenses/qt"
cp "$WORK/src/qt6-base/LICENSES/"* "$STAGE/licenses/qt/"
(cd "$WORK/src/qt6-base/src/3rdparty" &&
  find . -mindepth 2 -maxdepth 3 -type f \( -iname '*licen[cs]e*' -o -iname 'copying*' -o -iname 'FTL.TXT' \) \
    -exec cp --parents {} "$STAGE/licenses/" \;)
rm -rf "$PREFIX"
mv "$STAGE" "$PREFIX"
printf 'Qt %s for Windows x86-64, mingw %s, flags %s, built in %ss\n' \
  "$QT_VERSION_FULL" "$MINGW_VERSION" "$FLAGS_HASH" "$(( $(date +%s) - started ))" > "$PREFIX/.complete"
rm -rf "$WORK"
echo "build-qt-windows: Qt $QT_VERSION for Windows installed in $PREFIX ($(( $(date +%s) - started ))s)" >&2
echo "$PREFIX"
