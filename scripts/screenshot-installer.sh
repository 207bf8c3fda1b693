#!/usr/bin/env bash
# Screenshots of the Windows installer's pages under Wine and Xvfb, joined into
# one picture (three pages a row):
#   bash scripts/screenshot-installer.sh [setup.exe] [out.png]
# Defaults: the installer scripts/package-windows.sh made, and
# docs/screenshots/installer-pages.png. The installer runs interactively in a
# fresh prefix (as an administrator, as every Wine program is, so the page
# that asks for whom to install shows), Return going from page to page; then
# the installed uninstaller's Modify page. Wine runs as nobody when run as root.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${1:-}" ]; then
  ZIP="$(bash "$ROOT/scripts/package-windows.sh" | tail -n 1)"
  NAME="$(basename "$ZIP" -windows-x64.zip)"
  SETUP="$(dirname "$ZIP")/$NAME-setup.exe"
else
  SETUP="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
fi
OUT="${2:-$ROOT/docs/screenshots/installer-pages.png}"

if [ "${PITCH_SCREENSHOT_INNER:-}" != 1 ]; then
  WORK="$(mktemp -d /tmp/pitch-installer-shots.XXXXXX)"
  chmod 755 "$WORK"
  run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$WORK"
  fi
  status=0
  "${run_as[@]}" env HOME="$WORK" LANG=C.UTF-8 XDG_RUNTIME_DIR= PITCH_SCREENSHOT_INNER=1 \
    PITCH_SCREENSHOT_WORK="$WORK" xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "${BASH_SOURCE[0]}" "$SETUP" "$WORK/installer-pages.png" || status=$?
  if [ "$status" -eq 0 ]; then
    mkdir -p "$(dirname "$OUT")"
    cp "$WORK/installer-pages.png" "$OUT"
    echo "$OUT"
  fi
  "${run_as[@]}" env WINEPREFIX="$WORK/prefix" "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
  sleep 1
  rm -rf "$WORK"
  exit "$status"
fi

# ---- inside Xvfb, as the user Wine runs as ------------------------------------------
WORK="$PITCH_SCREENSHOT_WORK"
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINE64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
"$WINE64" wineboot -i > "$WORK/wineboot.log" 2>&1

find_window() {
  local deadline=$(( $(date +%s) + $2 )) id
  while [ "$(date +%s)" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.3
  done
  return 1
}
shots=()
# The window as it is now, then Return (the page's default button: Next,
# Install, Finish).
page() {
  local id="$1" name="$2"
  sleep 1.5
  import -window "$id" "$WORK/$name.png"
  shots+=("$WORK/$name.png")
  xdotool key Return
}

"$WINE64" "Z:${SETUP//\//\\}" > "$WORK/setup.log" 2>&1 &
setup=$!
id="$(find_window 'Setup$' 60)" || { echo "screenshot-installer: no installer window"; exit 1; }
# The keyboard to the installer: a click on its (empty) header.
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove --sync $(( X + WIDTH - 80 )) $(( Y + 45 )) click 1
page "$id" 1-welcome
page "$id" 2-users
page "$id" 3-components
page "$id" 4-folder
sleep 3  # installing
page "$id" 5-finish
wait "$setup" || true

UNINSTALL="$(find "$WINEPREFIX/drive_c/Program Files/pitchwright" -maxdepth 1 -name uninstall.exe | head -n 1)"
[ -n "$UNINSTALL" ] || { echo "screenshot-installer: nothing installed"; exit 1; }
"$WINE64" 'C:\Program Files\pitchwright\uninstall.exe' /Modify /AllUsers > "$WORK/modify.log" 2>&1 &
id="$(find_window '^pitchwright' 60)" || { echo "screenshot-installer: no Modify window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove --sync $(( X + WIDTH - 80 )) $(( Y + 45 )) click 1
sleep 1.5
import -window "$id" "$WORK/6-modify.png"
shots+=("$WORK/6-modify.png")
xdotool key Escape
sleep 1

montage "${shots[@]}" -tile 3x -geometry +6+6 -background '#d0d0d0' "$2"
