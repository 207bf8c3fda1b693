#!/usr/bin/env bash
# Makes the README's pictures: builds, runs both programs' screenshot tools
# under Xvfb on tactics built by code, and copies the chosen shots into
# docs/screenshots/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/build.sh"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/editor" "$WORK/viewer"
XVFB=(xvfb-run -a -s "-screen 0 1280x800x24")
"${XVFB[@]}" "$BUILD_DIR/tests/pitchwright_screenshots" "$WORK/editor"
"${XVFB[@]}" "$BUILD_DIR/tests/viewer_screenshots" "$WORK/viewer"

OUT="$ROOT/docs/screenshots"
mkdir -p "$OUT"
cp "$WORK/editor/both-en-general.png"      "$OUT/pitchwright-general.png"
cp "$WORK/editor/both-en-compare.png"      "$OUT/pitchwright-compare.png"
cp "$WORK/editor/both-en-anti.png"         "$OUT/pitchwright-anti.png"
cp "$WORK/editor/both-en-logo.png"         "$OUT/pitchwright-options.png"
cp "$WORK/editor/both-en-drag-compare.png" "$OUT/pitchwright-drag.png"
cp "$WORK/editor/both-ru-general.png"      "$OUT/pitchwright-russian.png"
cp "$WORK/editor/menu-edit-en.png"         "$OUT/pitchwright-menu.png"
cp "$WORK/editor/copy-zone-en.png"         "$OUT/pitchwright-copy-zone.png"
cp "$WORK/editor/import-share-code-en.png" "$OUT/pitchwright-import-share-code.png"
cp "$WORK/editor/menu-file-en.png"         "$OUT/pitchwright-file-menu.png"
cp "$WORK/editor/sheet-en.png"             "$OUT/pitchwright-sheet.png"
cp "$WORK/editor/both-en-keyboard.png"     "$OUT/pitchwright-keyboard.png"
cp "$WORK/editor/both-ru-drag-off-pitch.png" "$OUT/pitchwright-drag-off-pitch.png"
cp "$WORK/editor/fill-between-en.png"      "$OUT/pitchwright-fill-between.png"
cp "$WORK/editor/views-en.png"             "$OUT/pitchwright-views.png"
cp "$WORK/editor/report-check-en.png"      "$OUT/pitchwright-report-check.png"
cp "$WORK/editor/report-changes-en.png"    "$OUT/pitchwright-report-changes.png"
cp "$WORK/editor/report-differences-en.png" "$OUT/pitchwright-report-differences.png"
cp "$WORK/editor/report-check-ru.png"      "$OUT/pitchwright-report-check-ru.png"
cp "$WORK/editor/ball-glide-en.png"        "$OUT/pitchwright-ball-glide.png"
cp "$WORK/editor/menu-view-en.png"         "$OUT/pitchwright-menu-view.png"
cp "$WORK/editor/menu-view-ru.png"         "$OUT/pitchwright-menu-view-ru.png"
cp "$WORK/editor/animation.gif"            "$OUT/pitchwright-animation.gif"
cp "$WORK/editor/library-en.png"           "$OUT/pitchwright-library.png"
# The viewer's shots are of the whole screen: cut away the empty desktop.
convert "$WORK/viewer/05-versus-with-ball.png" -trim +repage "$OUT/pitchboard-versus.png"
convert "$WORK/viewer/06-modification.png" -trim +repage "$OUT/pitchboard-modification.png"
convert "$WORK/viewer/08a-keyboard.png" -trim +repage "$OUT/pitchboard-keyboard.png"
echo "screenshots written to $OUT"
ls -1 "$OUT"
