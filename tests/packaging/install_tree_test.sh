#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed tree:
# programs, desktop entries, MIME type, icons and metainfo, each validated.
# Usage: install_tree_test.sh <build dir>
set -euo pipefail
BUILD="$1"
PREFIX="$(mktemp -d)"
trap 'rm -rf "$PREFIX"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$BUILD" --prefix "$PREFIX" > /dev/null

for program in pitchwright pitchboard; do
  [ -x "$PREFIX/bin/$program" ] || fail "bin/$program is missing or not executable"
  svg="$PREFIX/share/icons/hicolor/scalable/apps/$program.svg"
  [ -f "$svg" ] || fail "scalable icon of $program is missing"
  for size in 16 32 48 64 128 256; do
    png="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$program.png"
    if [ ! -f "$png" ]; then
      fail "$png is missing"
    elif ! file "$png" | grep -q "PNG image data, $size x $size"; then
      fail "$png is not a $size x $size PNG: $(file -b "$png")"
    fi
  done
done

for entry in org.pitchwright.Pitchwright org.pitchwright.Pitchboard; do
  desktop="$PREFIX/share/applications/$entry.desktop"
  if [ ! -f "$desktop" ]; then
    fail "$entry.desktop is missing"
  elif ! desktop-file-validate "$desktop"; then
    fail "$entry.desktop does not validate"
  fi
done

# The viewer opens tactics from file managers: one or two files, by MIME type.
viewer_entry="$PREFIX/share/applications/org.pitchwright.Pitchboard.desktop"
if [ -f "$viewer_entry" ]; then
  grep -qx 'Exec=pitchboard %F' "$viewer_entry" || fail "the viewer's entry does not pass files: $(grep '^Exec=' "$viewer_entry")"
  grep -qx 'MimeType=application/x-cm0001-tactic;' "$viewer_entry" ||
    fail "the viewer's entry does not name the tactic MIME type"
fi

metainfo="$PREFIX/share/metainfo/org.pitchwright.Pitchwright.metainfo.xml"
if [ ! -f "$metainfo" ]; then
  fail "metainfo is missing"
elif ! appstreamcli validate --no-net "$metainfo"; then
  fail "metainfo does not validate"
fi

# The MIME database built into the prefix names the new type for .tct files.
[ -f "$PREFIX/share/mime/packages/pitchwright-tactic.xml" ] || fail "MIME package is missing"
update-mime-database "$PREFIX/share/mime"
grep -q '^50:application/x-cm0001-tactic:\*\.tct$' "$PREFIX/share/mime/globs2" ||
  fail "globs2 does not map *.tct to application/x-cm0001-tactic"
grep -q '^application/x-cm0001-tactic$' "$PREFIX/share/mime/types" ||
  fail "the MIME type is not in the database"

# The editor opens tactic files from the file manager: its entry names the
# type and takes files, and the desktop database built into the prefix maps
# the type to the entry.
editor_entry="$PREFIX/share/applications/org.pitchwright.Pitchwright.desktop"
grep -qx 'MimeType=application/x-cm0001-tactic;' "$editor_entry" ||
  fail "the editor's entry does not name application/x-cm0001-tactic"
grep -qx 'Exec=pitchwright %F' "$editor_entry" || fail "the editor's entry does not take files (%F)"
update-desktop-database "$PREFIX/share/applications"
grep -q '^application/x-cm0001-tactic=.*org\.pitchwright\.Pitchwright\.desktop' \
  "$PREFIX/share/applications/mimeinfo.cache" ||
  fail "mimeinfo.cache does not open application/x-cm0001-tactic with the editor"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed tree: all checks passed"
