#!/usr/bin/env bash
# Builds giflib for Windows x86-64 as a static library (libgif.a and gif_lib.h) from Debian's own
# giflib source package, of the version of the installed libgif-dev, with Debian's mingw-w64
# (posix threads), into a cache folder outside the clone beside Qt for Windows, and reuses it when
# present. Only the library's C files are compiled (a few seconds); no tools, no documentation.
# Prints the prefix as its last line of output.
#
#   bash scripts/build-giflib-windows.sh            build when missing, print the prefix
#   bash scripts/build-giflib-windows.sh --print    print the prefix the build would use, build nothing
#
# The source package comes through the machine's usual archive (scripts/lib/debian-source.sh).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/lib/debian-source.sh"
MODE="${1:-build}"

bash "$ROOT/scripts/setup.sh" --windows >&2

# The source version of the installed libgif-dev, e.g. 5.2.1-2.5+deb12u1.
GIF_VERSION_FULL="$(dpkg-query -W -f='${source:Version}' libgif-dev)"
GIF_VERSION="${GIF_VERSION_FULL%%-*}"
CC=x86_64-w64-mingw32-gcc-posix
AR=x86_64-w64-mingw32-ar
MINGW_VERSION="$($CC -dumpfullversion)"
# The library's own files (the tools' and quantize.c are not needed).
SOURCES=(dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_hash.c openbsd-reallocarray.c)
CFLAGS=(-O2 -std=gnu99 -fvisibility=hidden -Wall)

FLAGS_HASH="$(printf '%s\n' "$GIF_VERSION_FULL" "$CC" "${SOURCES[@]}" "${CFLAGS[@]}" | sha256sum | cut -c1-12)"
CACHE_ROOT="${PITCH_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pitchwright}"
PREFIX="$CACHE_ROOT/giflib-$GIF_VERSION-mingw-$MINGW_VERSION-$FLAGS_HASH"

if [ "$MODE" = "--print" ]; then
  echo "$PREFIX"
  exit 0
fi

mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/.lock-giflib-$FLAGS_HASH"
flock 9
if [ -f "$PREFIX/.complete" ]; then
  echo "build-giflib-windows: reusing giflib $GIF_VERSION for Windows in $PREFIX" >&2
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE_ROOT/work-giflib-$FLAGS_HASH"
started=$(date +%s)
echo "build-giflib-windows: building giflib $GIF_VERSION_FULL for Windows (mingw $MINGW_VERSION)" >&2
rm -rf "$WORK"
fetch_debian_source build-giflib-windows "$WORK" "giflib=$GIF_VERSION_FULL" giflib
STAGE="$PREFIX.partial"
rm -rf "$STAGE"
mkdir -p "$STAGE/include" "$STAGE/lib" "$STAGE/licenses/giflib" "$WORK/obj"
for file in "${SOURCES[@]}"; do
  "$CC" "${CFLAGS[@]}" -c "$WORK/src/giflib/$file" -o "$WORK/obj/${file%.c}.o"
done
"$AR" rcs "$STAGE/lib/libgif.a" "$WORK/obj"/*.o
cp "$WORK/src/giflib/gif_lib.h" "$STAGE/include/"
cp "$WORK/src/giflib/COPYING" "$STAGE/licenses/giflib/"
rm -rf "$PREFIX"
mv "$STAGE" "$PREFIX"
printf 'giflib %s for Windows x86-64, mingw %s, flags %s, built in %ss\n' \
  "$GIF_VERSION_FULL" "$MINGW_VERSION" "$FLAGS_HASH" "$(( $(date +%s) - started ))" > "$PREFIX/.complete"
rm -rf "$WORK"
echo "build-giflib-windows: giflib $GIF_VERSION for Windows installed in $PREFIX" >&2
echo "$PREFIX"
