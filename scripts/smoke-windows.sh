#!/usr/bin/env bash
# Smoke test of the portable Windows release under Wine, run by
# scripts/test-windows-gui.sh as the unprivileged user inside xvfb-run:
#   smoke-windows.sh <zip> <work folder>
# The prefix <work folder>/prefix-smoke is fresh (booted, nothing else); the
# zip is unpacked into the work folder and both programs run from there with
# the real windows platform plug-in, driven by xdotool.
set -euo pipefail
ZIP="$1"
WORK="$2"
SHOTS="$WORK/screenshots"
mkdir -p "$SHOTS"
export WINEPREFIX="$WORK/prefix-smoke" WINEDEBUG=-all
WINE64="$(command -v wine64 || echo /usr/lib/wine/wine64)"

fail() { echo "smoke: FAILED: $*"; shot "failure"; exit 1; }
shot() { import -window root "$SHOTS/$1.png" 2>/dev/null || true; }
# The first window whose title matches, waiting up to $2 seconds.
find_window() {
  local deadline=$(( $(date +%s) + $2 )) id
  while [ "$(date +%s)" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.3
  done
  return 1
}
# Client-area origin of a top-level window: Wine draws its own frame when no
# window manager runs, so the client area is the bottom-right-most
# width x height of the X window, less a border as wide as the side ones.
client_origin() {
  local id="$1" width="$2" height="$3" X Y WIDTH HEIGHT border
  eval "$(xdotool getwindowgeometry --shell "$id")"
  border=$(( (WIDTH - width) / 2 ))
  echo "$(( X + border )) $(( Y + HEIGHT - border - height ))"
}
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
# Runs "$@" until it succeeds, for up to $1 seconds: a wait for a condition.
wait_until() {
  local deadline=$(( $(date +%s) + $1 ))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
window_gone() { ! visible_windows | grep -x "$1" > /dev/null; }
# The open dialog: Wine's has no title when the program gives none (Windows
# itself shows "Open"), so it is the new visible window at least 400 wide.
visible_windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }
wait_dialog() {
  local before="$1" deadline=$(( $(date +%s) + $2 )) id WIDTH
  while [ "$(date +%s)" -lt "$deadline" ]; do
    for id in $(comm -13 <(echo "$before") <(visible_windows)); do
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep '^WIDTH=')"
      if [ "${WIDTH:-0}" -ge 400 ]; then echo "$id"; return 0; fi
    done
    sleep 0.3
  done
  return 1
}

APP="$WORK/smoke-app"
mkdir -p "$APP"
unzip -q "$ZIP" -d "$APP"
DIR="$(find "$APP" -mindepth 1 -maxdepth 1 -type d | head -n 1)"

# The game: its folder in the prefix's C: drive and its key in the 32-bit view.
GAME_WIN='C:\Games\CM 00-01'
GAME="$WINEPREFIX/drive_c/Games/CM 00-01"
mkdir -p "$GAME/tactics"
"$WINE64" reg add 'HKLM\Software\Sports Interactive Ltd\Championship Manager 00-01' \
  /v Location /t REG_SZ /d "$GAME_WIN" /reg:32 /f > /dev/null
"$WINE64" reg add 'HKLM\Software\Sports Interactive Ltd\Championship Manager 00-01' \
  /v Version /t REG_SZ /d '1.0' /reg:32 /f > /dev/null

# A well-formed tactic (markers apart from each other, valid instruction codes).
TACTIC="$GAME/tactics/smoke.tct"
perl "$(dirname "${BASH_SOURCE[0]}")/lib/sample-tactic.pl" > "$TACTIC"
cp "$TACTIC" "$WORK/smoke-original.tct"

# The same tactic under a Cyrillic name, opened from the command line: outside
# the ANSI code page, so only a program that reads its UTF-16 command line
# finds it.
CYRILLIC_NAME='Тактика.tct'
cp "$TACTIC" "$GAME/tactics/$CYRILLIC_NAME"

# ---- the editor, started bare --------------------------------------------------
(cd "$DIR" && exec "$WINE64" ./pitchwright.exe) > "$WORK/pitchwright.log" 2>&1 &
editor=$!
main="$(find_window '^Pitchwright v1\.1$' 60)" || fail "the editor's window did not appear"
sleep 2
if find_window '^Warning!$' 1 > /dev/null; then fail "the editor warned that the game is missing"; fi
shot editor-start
read -r cx cy < <(client_origin "$main" 790 482)
echo "smoke: editor started without the warning (client area at $cx,$cy)"

# Browse1 (302,5 26x23 in the load panel at the bottom, 33 high): the open dialog.
before="$(visible_windows)"
click_at $(( cx + 315 )) $(( cy + 449 + 16 ))
dialog="$(wait_dialog "$before" 30)" || fail "the open dialog did not appear"
sleep 1
shot editor-open-dialog
# A bare file name is taken from the folder the dialog shows: only the game's
# tactics folder holds smoke.tct.
xdotool type --delay 50 "smoke.tct"
xdotool key Return
wait_until 20 window_gone "$dialog" \
  || fail "the open dialog did not find smoke.tct: it did not start in the tactics folder"
shot editor-loaded
echo "smoke: the editor's open dialog started in the tactics folder and loaded smoke.tct"
# Nothing changed, so Ctrl+Q ends it without a question.
xdotool windowactivate --sync "$main" key ctrl+q 2>/dev/null || xdotool key ctrl+q
for _ in $(seq 1 50); do kill -0 "$editor" 2>/dev/null || break; sleep 0.2; done
kill -0 "$editor" 2>/dev/null && fail "the editor did not end on Ctrl+Q with nothing changed"
wait "$editor" || true

# ---- the editor, a tactic from the command line, changed and saved -------------
(cd "$DIR" && exec "$WINE64" ./pitchwright.exe "$GAME_WIN\\tactics\\$CYRILLIC_NAME") \
  > "$WORK/pitchwright-2.log" 2>&1 &
editor=$!
main="$(find_window '^Pitchwright v1\.1' 60)" || fail "the editor's window did not appear the second time"
sleep 3
if find_window '^(Warning!|Load failed)' 1 > /dev/null; then fail "the editor did not load $CYRILLIC_NAME"; fi
read -r cx cy < <(client_origin "$main" 790 482)

# The General tab (first in the tab bar, top left), then a drag of slot 6
# (with ball, zone index 5) from (14, 18) to (14, 10) on the pitch picture
# (331 x 399 at 458,49 in the client area).
click_at $(( cx + 30 )) $(( cy + 10 ))
sleep 1
shot editor-before-drag
# Pressed, moved in steps, released: each step waits until the pointer is
# there and the program has had time to draw its feedback.
xdotool mousemove --sync $(( cx + 458 + 177 )) $(( cy + 49 + 193 ))
sleep 0.5
xdotool mousedown 1
sleep 0.5
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync $(( cx + 458 + 177 + step / 2 )) $(( cy + 49 + 193 + step * 14 ))
  sleep 0.2
done
xdotool mousemove --sync $(( cx + 458 + 180 )) $(( cy + 49 + 276 ))
sleep 0.5
xdotool mouseup 1
sleep 1
shot editor-after-drag

# BtnSave (332,5 26x23 in the load panel), then OK in the confirmation box.
click_at $(( cx + 345 )) $(( cy + 449 + 16 ))
confirm="$(find_window '^Overwrite tactic\?$' 20)" || fail "no confirmation box on save"
sleep 0.5
shot editor-confirm
# OK is the box's default button. Without a window manager the box may not
# have the keyboard yet: a click on its icon gives it the focus first.
for attempt in 1 2 3; do
  eval "$(xdotool getwindowgeometry --shell "$confirm")"
  click_at $(( X + 20 )) $(( Y + 20 ))
  sleep 0.3
  xdotool key Return
  for _ in $(seq 1 25); do
    xdotool search --onlyvisible --name '^Overwrite tactic\?$' > /dev/null 2>&1 || break 2
    sleep 0.2
  done
done
xdotool search --onlyvisible --name '^Overwrite tactic\?$' > /dev/null 2>&1 && fail "the confirmation box did not take OK"
# The save is done when the reserve copy is there and the tactic changed.
saved() { [ -f "$GAME/tactics/ТАКТИКА.old" ] && ! cmp -s "$WORK/smoke-original.tct" "$GAME/tactics/$CYRILLIC_NAME"; }
wait_until 20 saved || true

perl -e '
  local $/; open my $a, "<:raw", $ARGV[0] or die; my $old = <$a>;
  open my $b, "<:raw", $ARGV[1] or die; my $new = <$b>;
  die "length changed\n" if length($old) != length($new);
  my $offset = 265 + 96 * 6 + 4 * 5;
  for my $i (0 .. length($old) - 1) {
    next if $i >= $offset && $i < $offset + 4;
    die sprintf("byte %d changed\n", $i) if substr($old, $i, 1) ne substr($new, $i, 1);
  }
  my $word = unpack("V", substr($new, $offset, 4));
  die sprintf("the dragged position is %#x, not x=14 y=10\n", $word) if $word != 14 + 65536 * 10;
  ' "$WORK/smoke-original.tct" "$GAME/tactics/$CYRILLIC_NAME" \
  || fail "the saved tactic is not the loaded one with one changed word"
cmp -s "$WORK/smoke-original.tct" "$GAME/tactics/ТАКТИКА.old" \
  || fail "the reserve copy ТАКТИКА.old is not the file before the save"
echo "smoke: editor loaded $CYRILLIC_NAME from its command line, saved one changed word and the reserve copy"
kill "$editor" 2>/dev/null || true
wait "$editor" 2>/dev/null || true

# ---- the viewer ----------------------------------------------------------------
(cd "$DIR" && exec "$WINE64" ./pitchboard.exe) > "$WORK/pitchboard.log" 2>&1 &
viewer=$!
board="$(find_window '^MainForm$' 60)" || fail "the viewer's window did not appear"
sleep 2
shot viewer-start
read -r vx vy < <(client_origin "$board" 765 518)
# teLoad (8,8 75x17 in the button panel at the top): the open dialog, given
# the tactic's full Windows path.
before="$(visible_windows)"
click_at $(( vx + 45 )) $(( vy + 16 ))
wait_dialog "$before" 30 > /dev/null || fail "the viewer's open dialog did not appear"
sleep 1
xdotool type --delay 50 "$GAME_WIN\\tactics\\smoke.tct"
xdotool key Return
find_window 'smoke\.tct' 20 > /dev/null || fail "the viewer did not load smoke.tct (its title does not name it)"
sleep 1
shot viewer-loaded
echo "smoke: viewer loaded smoke.tct through its open dialog"
kill "$viewer" 2>/dev/null || true
wait "$viewer" 2>/dev/null || true

# The viewer with the Cyrillic name on its command line: its title names it.
(cd "$DIR" && exec "$WINE64" ./pitchboard.exe "$GAME_WIN\\tactics\\$CYRILLIC_NAME") \
  > "$WORK/pitchboard-2.log" 2>&1 &
viewer=$!
board="$(find_window 'tct' 60)" || fail "the viewer's window did not appear with $CYRILLIC_NAME"
sleep 2
title="$(xprop -id "$board" _NET_WM_NAME 2>/dev/null || true)"
case "$title" in
  *"$CYRILLIC_NAME"*) ;;
  *) fail "the viewer's title does not name $CYRILLIC_NAME: $title" ;;
esac
shot viewer-command-line
echo "smoke: viewer loaded $CYRILLIC_NAME from its command line"
kill "$viewer" 2>/dev/null || true
wait "$viewer" 2>/dev/null || true
echo "smoke: passed"
