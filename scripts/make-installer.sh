#!/usr/bin/env bash
# The Windows installer (NSIS) of a release folder:
#   make-installer.sh <release folder> <version> <setup.exe>
# Every file of the folder is installed; the uninstaller deletes exactly those
# files and then each folder that is left empty, nothing more. The installer's
# and uninstaller's icon is rendered from packaging/icons/pitchwright.svg.
# PITCH_NSIS_COMPRESSOR names another compressor than solid lzma (zlib is
# several times quicker to make, for installers made only to be tested).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SOURCE="$(cd "$1" && pwd)"
VERSION="$2"
OUTFILE="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"

command -v makensis > /dev/null || bash "$ROOT/scripts/setup.sh" --windows >&2

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# NSIS strings are double-quoted, and "$" starts a variable or a define even in
# File's source path: names with either do not occur in a release, and are
# refused rather than escaped.
windows_path() { local p="${1#./}"; printf '%s' "${p//\//\\}"; }
if (cd "$SOURCE" && find . | grep -q '["$`]'); then
  echo "make-installer: a file name in $SOURCE holds a quote or a dollar sign" >&2
  exit 1
fi

# Folders parents first for installing, deepest first for removing.
{
  while IFS= read -r dir; do
    if [ "$dir" = . ]; then target='$INSTDIR'; else target="\$INSTDIR\\$(windows_path "$dir")"; fi
    printf 'SetOutPath "%s"\n' "$target"
    while IFS= read -r file; do
      printf 'File "%s"\n' "$SOURCE/${file#./}"
    done < <(cd "$SOURCE" && find "$dir" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort)
  done < <(cd "$SOURCE" && find . -type d | LC_ALL=C sort)
} > "$WORK/files.nsh"
{
  while IFS= read -r file; do
    printf 'Delete "$INSTDIR\\%s"\n' "$(windows_path "$file")"
  done < <(cd "$SOURCE" && find . -type f | LC_ALL=C sort)
  while IFS= read -r dir; do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(windows_path "$dir")"
  done < <(cd "$SOURCE" && find . -mindepth 1 -type d | LC_ALL=C sort -r)
} > "$WORK/unfiles.nsh"

# The icon as the programs have it: 16 to 256 pixels.
pngs=()
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$ROOT/packaging/icons/pitchwright.svg" -o "$WORK/icon-$size.png"
  pngs+=("$WORK/icon-$size.png")
done
convert "${pngs[@]}" "$WORK/pitchwright.ico"

makensis -V2 -INPUTCHARSET UTF8 \
  "-DVERSION=$VERSION" "-DSOURCE_DIR=$SOURCE" "-DOUTFILE=$OUTFILE" \
  "-DFILES=$WORK/files.nsh" "-DUNFILES=$WORK/unfiles.nsh" "-DICON=$WORK/pitchwright.ico" \
  ${PITCH_NSIS_COMPRESSOR:+"-DCOMPRESSOR=$PITCH_NSIS_COMPRESSOR"} \
  "$ROOT/packaging/windows/installer.nsi" >&2
echo "$OUTFILE"
