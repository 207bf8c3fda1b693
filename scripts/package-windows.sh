#!/usr/bin/env bash
# The Windows release: build-windows/pitchwright-<version>-windows-x64/, the
# same folder as build-windows/pitchwright-<version>-windows-x64.zip (portable)
# and as build-windows/pitchwright-<version>-setup.exe, an installer made from
# it with NSIS (scripts/make-installer.sh, packaging/windows/installer.nsi).
# Both programs, the Qt DLLs and plug-ins they load (found the way windeployqt
# finds them: the DLLs each program and plug-in imports, followed through),
# the mingw runtime DLLs, all stripped; README.txt and the licence texts.
# Prints the zip's path as its last line; the installer lies beside it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-windows"
TRIPLET=x86_64-w64-mingw32

BUILD="$(bash "$ROOT/scripts/build-windows-gui.sh" --target pitchwright pitchboard | tail -n 1)"
QT_PREFIX="$(bash "$ROOT/scripts/build-qt-windows.sh" --print)"
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
NAME="pitchwright-$VERSION-windows-x64"
DIR="$OUT/$NAME"

SETUP="$OUT/pitchwright-$VERSION-setup.exe"
rm -rf "$DIR" "$OUT/$NAME.zip" "$SETUP"
mkdir -p "$DIR/platforms" "$DIR/styles" "$DIR/licenses"

# Where imported DLLs come from; anything not found here is part of Windows.
GCC_RUNTIME_DIR="$(dirname "$($TRIPLET-g++-posix -print-libgcc-file-name)")"
SEARCH=("$QT_PREFIX/bin" "$GCC_RUNTIME_DIR" "/usr/$TRIPLET/lib")

imports() { $TRIPLET-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

declare -A copied=()
copy_imports() {
  local dll dir
  for dll in $(imports "$1"); do
    [ -n "${copied[${dll,,}]:-}" ] && continue
    for dir in "${SEARCH[@]}"; do
      if [ -f "$dir/$dll" ]; then
        copied[${dll,,}]=1
        cp "$dir/$dll" "$DIR/"
        copy_imports "$dir/$dll"
        break
      fi
    done
  done
}

cp "$BUILD/editor/pitchwright.exe" "$BUILD/viewer/pitchboard.exe" "$DIR/"
# The windows platform plug-in, and the style plug-in that gives the native look.
cp "$QT_PREFIX/plugins/platforms/qwindows.dll" "$DIR/platforms/"
cp "$QT_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$DIR/styles/"
for binary in "$DIR"/*.exe "$DIR"/platforms/*.dll "$DIR"/styles/*.dll; do
  copy_imports "$binary"
done
find "$DIR" -name '*.exe' -o -name '*.dll' | xargs $TRIPLET-strip --strip-unneeded

sed "s/@VERSION@/$VERSION/g" "$ROOT/packaging/windows/README.txt" > "$DIR/README.txt"
cp "$ROOT/packaging/windows/LICENSE.txt" "$DIR/LICENSE.txt"
mkdir -p "$DIR/licenses/qt" "$DIR/licenses/mingw-w64"
cp "$QT_PREFIX/licenses/qt/LGPL-3.0-only.txt" "$QT_PREFIX/licenses/qt/GPL-3.0-only.txt" \
   "$QT_PREFIX/licenses/qt/GPL-2.0-only.txt" "$DIR/licenses/qt/"
cp "$ROOT/packaging/windows/QT-NOTICE.txt" "$DIR/licenses/qt/NOTICE.txt"
# The third-party libraries built into Qt's DLLs: one folder each.
mkdir -p "$DIR/licenses/qt/3rdparty"
find "$QT_PREFIX/licenses" -mindepth 1 -maxdepth 1 -type d ! -name qt \
  -exec cp -r {} "$DIR/licenses/qt/3rdparty/" \;
# giflib, linked into pitchwright.exe (scripts/build-giflib-windows.sh).
GIF_PREFIX="$(bash "$ROOT/scripts/build-giflib-windows.sh" --print)"
mkdir -p "$DIR/licenses/giflib"
cp "$GIF_PREFIX/licenses/giflib/COPYING" "$DIR/licenses/giflib/COPYING.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$DIR/licenses/mingw-w64/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$DIR/licenses/mingw-w64/mingw-w64-runtime.txt"
# Windows line ends for the texts a user opens with Notepad.
for text in "$DIR/README.txt" "$DIR/LICENSE.txt"; do sed -i 's/\r\?$/\r/' "$text"; done

(cd "$OUT" && zip -q -r -X "$NAME.zip" "$NAME")
started=$(date +%s)
bash "$ROOT/scripts/make-installer.sh" "$DIR" "$VERSION" "$SETUP" > /dev/null
echo "package-windows: $(find "$DIR" -type f | wc -l) files, $(du -sh "$OUT/$NAME.zip" | cut -f1) zip," \
  "$(du -sh "$SETUP" | cut -f1) installer (made in $(( $(date +%s) - started ))s)" >&2
echo "$OUT/$NAME.zip"
