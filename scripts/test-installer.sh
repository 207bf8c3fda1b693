#!/usr/bin/env bash
# Tests of the Windows installer under Wine, run by scripts/test-windows-gui.sh
# as the unprivileged user inside xvfb-run:
#   test-installer.sh <setup.exe> <release folder> <work folder>
# Two prefixes, <work>/prefix-install-user and <work>/prefix-install-all, are
# booted first when they are not there yet.
#
# Per user (a standard user: scripts/lib/run-as-standard-user.c takes the
# Administrators group's rights away, as UAC does, since Wine gives every
# program an administrator's token):
#   1. a silent install goes to %LOCALAPPDATA%\Programs\pitchwright with keys
#      under HKCU only: the files are the release folder's, the Start menu
#      shortcuts point at the programs, the uninstall entry and the file types
#      read back with reg query are as they should be; /AllUsers is refused
#      (740, through the elevation attempt) and installs nothing;
#   3. a newer installer (this installer's script made again, at the next
#      minor version, over the release folder with one file changed, one added
#      and one left out) replaces the files, leaves one entry with the new
#      version and keeps the programs' settings; the same version again,
#      started as administrator, finds the per-user install and repairs a
#      deleted and a changed file; the older one is refused silently (1638) and
#      changes nothing; Modify removes and adds the file types;
#   4. the silent uninstall (the entry's QuietUninstallString) leaves the
#      prefix's registry and drive_c as they were before the install (after a
#      restart of the prefix, which deletes the uninstaller's temporary copy),
#      less what Wine itself changes; the settings, a tactic and its reserve
#      copy in Documents stay as they were.
# For all users (started elevated, as every Wine program is):
#   5. a silent install without options goes to %ProgramFiles%\pitchwright
#      with keys under HKLM only, the same checks;
#   2. a tactic opened the way Explorer opens it (wine start /unix FILE.tct)
#      starts the installed pitchwright with it loaded: Ctrl+S asks to
#      overwrite it and OK writes its reserve copy beside it. (Wine's shell
#      reads file types from HKLM\Software\Classes only, so this is checked on
#      the all-users install; the per-user keys are checked by reading them.)
#   3. the newer installer replaces it in its folder under Program Files;
#   4. its silent uninstall leaves the prefix as it was, too.
set -euo pipefail
trap 'echo "installer: FAILED: stopped at line $LINENO: $BASH_COMMAND"' ERR
SETUP="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
RELEASE="$(cd "$2" && pwd)"
WORK="$(cd "$3" && pwd)"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
T="$WORK/installer-test"
mkdir -p "$T"
export WINEDEBUG=-all
# winemenubuilder would copy the shortcuts and file types to the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINE64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver)"

failures=0
ok() { echo "installer: ok   - $*"; }
bad() { echo "installer: FAIL - $*"; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then ok "$what"; else bad "$what"; fi; }
fatal() { echo "installer: FAILED: $*"; exit 1; }

wine_in() { local prefix="$1"; shift; WINEPREFIX="$WORK/prefix-$prefix" "$WINE64" "$@"; }
# Waits until every program of the prefix has ended and the registry is
# saved; one still running after two minutes is ended (and reported).
settle() {
  if ! WINEPREFIX="$WORK/prefix-$1" timeout 120 "$WINESERVER" -w; then
    bad "prefix-$1: programs still running after two minutes, ended"
    WINEPREFIX="$WORK/prefix-$1" "$WINESERVER" -k || true
  fi
}
# Unix path -> the same file as Wine's Z: drive sees it.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
# The exit status as a POSIX shell sees a Windows exit code.
status_of() { echo $(( $1 % 256 )); }

for prefix in install-user install-all; do
  if [ ! -f "$WORK/prefix-$prefix/system.reg" ]; then
    wine_in "$prefix" wineboot -i > "$T/wineboot-$prefix.log" 2>&1 || { cat "$T/wineboot-$prefix.log"; exit 1; }
  fi
done

# The installer of the next version, made again from this installer's script
# over a copy of the release folder with README.txt changed, a file added and
# one left out; zlib, as only its version logic and file list are under test.
VERSION="$(sed -n 's/^pitchwright \([0-9][0-9.]*\) for Windows.*/\1/p' "$RELEASE/README.txt" | head -n 1)"
[ -n "$VERSION" ] || fatal "no version in $RELEASE/README.txt"
NEXT="${VERSION%%.*}.$(( $(echo "$VERSION" | cut -d. -f2) + 1 ))"
DROPPED="licenses/mingw-w64/gcc-runtime.txt"
[ -f "$RELEASE/$DROPPED" ] || fatal "the release has no $DROPPED"
NEXT_RELEASE="$T/pitchwright-$NEXT"
rm -rf "$NEXT_RELEASE"
cp -r "$RELEASE" "$NEXT_RELEASE"
sed -i "s/^pitchwright $VERSION for Windows/pitchwright $NEXT for Windows/" "$NEXT_RELEASE/README.txt"
printf 'Added in %s\r\n' "$NEXT" > "$NEXT_RELEASE/NEWS.txt"
rm "$NEXT_RELEASE/$DROPPED"
made=$(date +%s)
NEXT_SETUP="$(PITCH_NSIS_COMPRESSOR=zlib bash "$ROOT/scripts/make-installer.sh" "$NEXT_RELEASE" "$NEXT" \
  "$T/pitchwright-$NEXT-setup.exe" | tail -n 1)"
echo "installer: the $NEXT installer made in $(( $(date +%s) - made ))s"

x86_64-w64-mingw32-gcc-posix -O1 -o "$T/run-as-standard-user.exe" "$ROOT/scripts/lib/run-as-standard-user.c"
as_standard_user() { local prefix="$1"; shift; wine_in "$prefix" "$T/run-as-standard-user.exe" "$@"; }

# ---- reading the prefix back ----------------------------------------------------
# Our keys, both hives, in one cmd: "KEY<tab>NAME<tab>TYPE<tab>DATA" lines,
# HKCU/HKLM spelled short. (No key has a space: cmd /c would take quotes
# around the first one away.)
OUR_KEYS=(
  'Software\Microsoft\Windows\CurrentVersion\Uninstall\pitchwright'
  'Software\Classes\.tct' 'Software\Classes\.pct'
  'Software\Classes\Pitchwright.Tactic' 'Software\Classes\Pitchboard.Tactic'
  'Software\Classes\Applications\pitchwright.exe' 'Software\Classes\Applications\pitchboard.exe'
  'Software\pitchwright' 'Software\RegisteredApplications'
)
read_keys() {
  local prefix="$1" out="$2" command="" hive key
  for hive in HKCU HKLM; do
    for key in "${OUR_KEYS[@]}"; do command+="reg query $hive\\$key /s & "; done
  done
  wine_in "$prefix" cmd /c "${command% & }" 2>/dev/null | tr -d '\r' | perl -ne '
    chomp;
    if (/^HKEY_/) { $key = $_; $key =~ s/^HKEY_CURRENT_USER/HKCU/; $key =~ s/^HKEY_LOCAL_MACHINE/HKLM/; next; }
    print "$key\t$1\t$2\t$3\n" if defined $key && /^    (.*?)    (REG_[A-Z_]+)    ?(.*)$/;' > "$out" || true
}
has_value() { grep -Fxq -- "$2	$3	$4	$5" "$1"; }
has_no_key_under() { ! grep -q "^$2" "$1"; }

# The prefix as it is: registry and drive_c (scripts/lib/prefix-snapshot.py).
snapshot() {
  settle "$1"
  python3 "$ROOT/scripts/lib/prefix-snapshot.py" "$WORK/prefix-$1" > "$2"
}
# What an uninstall left: lines of the "after" snapshot not in "before", and
# the other way round, less what Wine itself changes on any start (its device
# and network keys), the empty HKCU\Software\Classes that Windows always has
# and Wine makes on the first per-user file type, and the uninstaller's
# temporary folder (%TEMP%\~nsu*.tmp, emptied at the restart).
leftovers() {
  local before="$1" after="$2"
  diff "$before" "$after" | sed -n 's/^[<>] //p' | grep -v -E \
    -e '^(key|value) HKLM\\System\\CurrentControlSet\\(Control\\Class|Enum|Control\\DeviceClasses|Services\\.*\\Enum)\\' \
    -e '^(key|value) HKLM\\System\\CurrentControlSet\\Control\\Class\\[^\\]*( ::|$)' \
    -e '^(key|value) HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards' \
    -e '^key HKCU\\Software\\Classes$' \
    -e '^folder users/[^/]*/Temp/~nsu[^/]*\.tmp$' || true
}

# The files of a release folder installed into <folder>, and nothing else but
# the uninstaller.
same_files() {
  local release="$1" installed="$2"
  [ -f "$installed/uninstall.exe" ] &&
    [ "$(diff -r "$release" "$installed" 2>&1)" = "Only in $installed: uninstall.exe" ]
}
# A shortcut whose target (its Unicode or ANSI path) is <Windows path>.
points_at() {
  [ -f "$1" ] && { strings -a "$1"; strings -a -el "$1"; } | grep -Fx -- "$2" > /dev/null
}

# Everything an install made, for <hive> <Windows folder> <Unix folder>
# <Start menu folder> <release folder> <version>; nothing in the other hive.
check_installed() {
  local prefix="$1" hive="$2" windir="$3" dir="$4" menu="$5" release="$6" version="$7"
  local other=HKLM keys="$T/keys-$prefix.txt"
  [ "$hive" = HKLM ] && other=HKCU
  local mode=CurrentUser
  [ "$hive" = HKLM ] && mode=AllUsers
  read_keys "$prefix" "$keys"
  check "$hive: the release's files in $windir" same_files "$release" "$dir"
  check "$hive: Start menu shortcuts Pitchwright and Pitchboard point at the programs" eval \
    'points_at "$menu/Pitchwright.lnk" "$windir\\pitchwright.exe" && points_at "$menu/Pitchboard.lnk" "$windir\\pitchboard.exe"'

  local entry="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pitchwright"
  check "$hive: uninstall entry: name, version $version, publisher, icon, location" eval '
    has_value "$keys" "$entry" DisplayName REG_SZ pitchwright &&
    has_value "$keys" "$entry" DisplayVersion REG_SZ "$version" &&
    has_value "$keys" "$entry" Publisher REG_SZ "pitchwright developers" &&
    has_value "$keys" "$entry" DisplayIcon REG_SZ "$windir\\pitchwright.exe,0" &&
    has_value "$keys" "$entry" InstallLocation REG_SZ "$windir"'
  check "$hive: uninstall entry: uninstall, quiet uninstall and modify strings with the quoted path, NoRepair" eval '
    has_value "$keys" "$entry" UninstallString REG_SZ "\"$windir\\uninstall.exe\" /$mode" &&
    has_value "$keys" "$entry" QuietUninstallString REG_SZ "\"$windir\\uninstall.exe\" /S /$mode" &&
    has_value "$keys" "$entry" ModifyPath REG_SZ "\"$windir\\uninstall.exe\" /Modify /$mode" &&
    has_value "$keys" "$entry" NoRepair REG_DWORD 0x1'
  local size kb
  size="$(grep -F "$entry	EstimatedSize	REG_DWORD	" "$keys" | cut -f4 || true)"
  size="${size:-0}"
  kb=$(( $(du -s --apparent-size --block-size=1 "$dir" | cut -f1) / 1024 ))
  check "$hive: uninstall entry: EstimatedSize $((size)) KiB within 2% of the folder's $kb KiB" \
    test $(( size * 100 )) -ge $(( kb * 98 )) -a $(( size * 100 )) -le $(( kb * 102 ))

  local classes="$hive\\Software\\Classes" ext
  check "$hive: ProgIDs: tactic icon, Open with the quoted program and \"%1\"" eval '
    has_value "$keys" "$classes\\Pitchwright.Tactic" "(Default)" REG_SZ "Championship Manager 00-01 tactic" &&
    has_value "$keys" "$classes\\Pitchwright.Tactic\\DefaultIcon" "(Default)" REG_SZ "$windir\\pitchwright.exe,0" &&
    has_value "$keys" "$classes\\Pitchwright.Tactic\\shell\\open\\command" "(Default)" REG_SZ "\"$windir\\pitchwright.exe\" \"%1\"" &&
    has_value "$keys" "$classes\\Pitchboard.Tactic\\shell\\open\\command" "(Default)" REG_SZ "\"$windir\\pitchboard.exe\" \"%1\""'
  for ext in .tct .pct; do
    check "$hive: $ext: both ProgIDs under OpenWithProgids, Pitchwright its handler (none was set)" eval '
      has_value "$keys" "$classes\\$ext\\OpenWithProgids" Pitchwright.Tactic REG_SZ "" &&
      has_value "$keys" "$classes\\$ext\\OpenWithProgids" Pitchboard.Tactic REG_SZ "" &&
      has_value "$keys" "$classes\\$ext" "(Default)" REG_SZ Pitchwright.Tactic'
  done
  check "$hive: Open with names both programs; Default Programs knows Pitchwright's capabilities" eval '
    has_value "$keys" "$classes\\Applications\\pitchwright.exe" FriendlyAppName REG_SZ Pitchwright &&
    has_value "$keys" "$classes\\Applications\\pitchboard.exe\\SupportedTypes" .tct REG_SZ "" &&
    has_value "$keys" "$classes\\Applications\\pitchboard.exe\\shell\\open\\command" "(Default)" REG_SZ "\"$windir\\pitchboard.exe\" \"%1\"" &&
    has_value "$keys" "$hive\\Software\\RegisteredApplications" pitchwright REG_SZ "Software\\pitchwright\\Capabilities" &&
    has_value "$keys" "$hive\\Software\\pitchwright\\Capabilities\\FileAssociations" .tct REG_SZ Pitchwright.Tactic'
  check "$hive: nothing of ours under $other" has_no_key_under "$keys" "$other"
}

# The uninstall entries named pitchwright in both hives, as "HIVE VERSION".
entries() {
  local prefix="$1" hive
  for hive in HKCU HKLM; do
    wine_in "$prefix" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
      tr -d '\r' | perl -ne 'BEGIN { $h = shift } $n = 1 if /^    DisplayName    REG_SZ    pitchwright$/;
        if (/^HKEY_/) { $n = 0 } if ($n && /^    DisplayVersion    REG_SZ    (.*)$/) { print "$h $1\n"; $n = 0 }' "$hive" || true
  done
}

# Runs an entry's QuietUninstallString as Windows would, then restarts the
# prefix: NSIS's uninstaller works from a copy in %TEMP% that it leaves to be
# deleted at the next start.
quiet_uninstall() {
  local prefix="$1" hive="$2" run=("${@:3}") command
  command="$(wine_in "$prefix" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pitchwright" \
    /v QuietUninstallString 2>/dev/null | tr -d '\r' | sed -n 's/^    QuietUninstallString    REG_SZ    //p')"
  [ -n "$command" ] || { bad "$hive: no QuietUninstallString"; return 1; }
  # "C:\...\uninstall.exe" /S /Mode: the quoted program, then its options.
  local program="${command#\"}"; program="${program%%\"*}"
  local options="${command#\"$program\" }"
  local status=0
  # shellcheck disable=SC2086
  "${run[@]}" "$prefix" "$program" $options || status=$?
  settle "$prefix"
  wine_in "$prefix" wineboot -r > /dev/null 2>&1
  settle "$prefix"
  return "$status"
}
plain_wine() { wine_in "$@"; }

# Version information, the installer's and the uninstaller's (one resource).
version_info() {
  local info
  info="|$(strings -n 3 -el "$1" | tr '\n' '|')"
  local pair
  for pair in "ProductName|pitchwright" "CompanyName|pitchwright developers" \
              "FileVersion|$2" "ProductVersion|$2"; do
    case "$info" in *"|$pair|"*) ;; *) return 1 ;; esac
  done
}
check "version information $VERSION in the installer" version_info "$SETUP" "$VERSION"
check "version information $NEXT in the next version's installer" version_info "$NEXT_SETUP" "$NEXT"

# ======== per user ================================================================
P=install-user
PREFIX="$WORK/prefix-$P"
settle "$P"
USERNAME="$(ls "$PREFIX/drive_c/users" | grep -v -x Public | head -n 1)"
PROFILE="$PREFIX/drive_c/users/$USERNAME"
WIN_PROFILE="C:\\users\\$USERNAME"
USER_DIR="$PROFILE/AppData/Local/Programs/pitchwright"
USER_WINDIR="$WIN_PROFILE\\AppData\\Local\\Programs\\pitchwright"
USER_MENU="$PROFILE/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

# The user's own tactic and its reserve copy, there before the install.
DOCS="$PROFILE/Documents/Tactics"
mkdir -p "$DOCS"
perl "$ROOT/scripts/lib/sample-tactic.pl" > "$DOCS/Mine.tct"
perl "$ROOT/scripts/lib/sample-tactic.pl" > "$DOCS/MINE.old"
printf 'x' | dd of="$DOCS/MINE.old" bs=1 seek=1000 conv=notrunc status=none
cp "$DOCS/Mine.tct" "$T/Mine.tct"
cp "$DOCS/MINE.old" "$T/MINE.old"

started=$(date +%s)
snapshot "$P" "$T/user-before.txt"

# 1. install, per user by default
status=0; as_standard_user "$P" "$(winpath "$SETUP")" /S || status=$?
check "per user: the silent install as a standard user ends with 0 (got $status)" test "$status" -eq 0
settle "$P"
check_installed "$P" HKCU "$USER_WINDIR" "$USER_DIR" "$USER_MENU" "$RELEASE" "$VERSION"
check "version information $VERSION in the uninstaller" version_info "$USER_DIR/uninstall.exe" "$VERSION"

# The settings the programs keep, beside our keys (the programs write none
# yet; these stand for them): HKCU\Software\pitchwright\<program>.
wine_in "$P" reg add 'HKCU\Software\pitchwright\Pitchwright' /v ViewBall /t REG_DWORD /d 1 /f > /dev/null
wine_in "$P" reg add 'HKCU\Software\pitchwright\Pitchboard' /v LastFolder /d 'C:\Tactics' /f > /dev/null

# /AllUsers without administrator rights: the elevated copy that Windows
# would ask consent for still has none under Wine, so it ends with 740.
status=0; as_standard_user "$P" "$(winpath "$SETUP")" /S /AllUsers || status=$?
check "per user: /AllUsers as a standard user ends with 740 and installs nothing for all users" eval \
  '[ "$status" -eq "$(status_of 740)" ] && [ ! -e "$PREFIX/drive_c/Program Files/pitchwright" ] &&
   [ "$(entries "$P")" = "HKCU $VERSION" ]'

# 3. upgrade, repair, downgrade, modify
status=0; as_standard_user "$P" "$(winpath "$NEXT_SETUP")" /S || status=$?
check "upgrade: $NEXT over $VERSION ends with 0 (got $status)" test "$status" -eq 0
check "upgrade: one entry, version $NEXT" test "$(entries "$P")" = "HKCU $NEXT"
check "upgrade: the files are $NEXT's: README changed, NEWS.txt added, $DROPPED gone" eval \
  'same_files "$NEXT_RELEASE" "$USER_DIR" && [ ! -e "$USER_DIR/$DROPPED" ]'
check_installed "$P" HKCU "$USER_WINDIR" "$USER_DIR" "$USER_MENU" "$NEXT_RELEASE" "$NEXT"
check "upgrade: the programs' settings kept" eval \
  'wine_in "$P" reg query "HKCU\\Software\\pitchwright\\Pitchwright" /v ViewBall 2>/dev/null | tr -d "\r" | grep "ViewBall    REG_DWORD    0x1" > /dev/null &&
   wine_in "$P" reg query "HKCU\\Software\\pitchwright\\Pitchboard" /v LastFolder 2>/dev/null | grep -F "C:\\Tactics" > /dev/null'

# The repair started as an administrator (no options): it is the
# administrator's own per-user install that it finds and repairs.
rm "$USER_DIR/platforms/qwindows.dll"
printf 'changed' >> "$USER_DIR/README.txt"
status=0; wine_in "$P" "$(winpath "$NEXT_SETUP")" /S || status=$?
check "repair: $NEXT again, as administrator, restores a deleted and a changed file of the per-user install, one entry" eval \
  '[ "$status" -eq 0 ] && same_files "$NEXT_RELEASE" "$USER_DIR" && [ "$(entries "$P")" = "HKCU $NEXT" ]'

status=0; as_standard_user "$P" "$(winpath "$SETUP")" /S || status=$?
check "downgrade: $VERSION over $NEXT, silent, refused with 1638, nothing changed" eval \
  '[ "$status" -eq "$(status_of 1638)" ] && [ "$(entries "$P")" = "HKCU $NEXT" ] && same_files "$NEXT_RELEASE" "$USER_DIR"'

# Modify, as the entry's ModifyPath starts it, silent: file types off, then on.
as_standard_user "$P" "$USER_WINDIR\\uninstall.exe" /S /Modify /CurrentUser /FileTypes=0 || true
settle "$P"
read_keys "$P" "$T/keys-modify.txt"
check "modify: /FileTypes=0 removes the file types, keeps the shortcuts and the entry" eval \
  '! grep -q "Classes" "$T/keys-modify.txt" && ! grep -q "Capabilities" "$T/keys-modify.txt" &&
   [ -f "$USER_MENU/Pitchwright.lnk" ] && [ "$(entries "$P")" = "HKCU $NEXT" ]'
as_standard_user "$P" "$USER_WINDIR\\uninstall.exe" /S /Modify /CurrentUser /FileTypes=1 || true
settle "$P"
check_installed "$P" HKCU "$USER_WINDIR" "$USER_DIR" "$USER_MENU" "$NEXT_RELEASE" "$NEXT"

# 4. uninstall
quiet_uninstall "$P" HKCU as_standard_user || bad "per user: the quiet uninstall failed"
snapshot "$P" "$T/user-after.txt"
leftovers "$T/user-before.txt" "$T/user-after.txt" > "$T/user-leftovers.txt"
settings='^(key|value) HKCU\\Software\\pitchwright\\(Pitchwright|Pitchboard)( ::|$)'
check "per user: uninstall kept the programs' settings" \
  test "$(grep -c -E "$settings" "$T/user-leftovers.txt")" -eq 4
check "per user: uninstall left no file, shortcut, key or value of ours" \
  test -z "$(grep -v -E "$settings" "$T/user-leftovers.txt")"
check "per user: the tactic and its reserve copy in Documents untouched" eval \
  'cmp -s "$DOCS/Mine.tct" "$T/Mine.tct" && cmp -s "$DOCS/MINE.old" "$T/MINE.old"'
if grep -v -E "$settings" "$T/user-leftovers.txt" > /dev/null; then
  grep -v -E "$settings" "$T/user-leftovers.txt" | head -40 | sed 's/^/    left: /'
fi
echo "installer: per-user checks took $(( $(date +%s) - started ))s"

# ======== all users ===============================================================
P=install-all
PREFIX="$WORK/prefix-$P"
settle "$P"
USERNAME="$(ls "$PREFIX/drive_c/users" | grep -v -x Public | head -n 1)"
PROFILE="$PREFIX/drive_c/users/$USERNAME"
ALL_DIR="$PREFIX/drive_c/Program Files/pitchwright"
ALL_WINDIR='C:\Program Files\pitchwright'
ALL_MENU="$PREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
DOCS="$PROFILE/Documents/Tactics"
mkdir -p "$DOCS"
perl "$ROOT/scripts/lib/sample-tactic.pl" > "$DOCS/My tactic.tct"
# The game, so the editor starts without its warning: its key in the 32-bit view.
for value in 'Location C:\Games\CM 00-01' 'Version 1.0'; do
  wine_in "$P" reg add 'HKLM\Software\Sports Interactive Ltd\Championship Manager 00-01' \
    /v "${value%% *}" /t REG_SZ /d "${value#* }" /reg:32 /f > /dev/null
done
mkdir -p "$PREFIX/drive_c/Games/CM 00-01/tactics"
cp "$DOCS/My tactic.tct" "$T/My tactic.tct"

started=$(date +%s)
snapshot "$P" "$T/all-before.txt"

# 5. install for all users: started elevated, no options
status=0; wine_in "$P" "$(winpath "$SETUP")" /S || status=$?
check "all users: the silent install started elevated ends with 0 (got $status)" test "$status" -eq 0
check_installed "$P" HKLM "$ALL_WINDIR" "$ALL_DIR" "$ALL_MENU" "$RELEASE" "$VERSION"

# 2. a tactic opened as Explorer opens it
find_window() {
  local deadline=$(( $(date +%s) + $2 )) id
  while [ "$(date +%s)" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.3
  done
  return 1
}
opened() {
  local main confirm attempt
  main="$(find_window '^Pitchwright v' 60)" || { echo "    no Pitchwright window"; return 1; }
  sleep 2
  if find_window '^(Warning!|Load failed)' 1 > /dev/null; then echo "    a warning or Load failed"; return 1; fi
  # The keyboard to the window, by a click on its first tab (as the smoke test
  # does; no window manager runs). Its client area, 790 x 482, is the
  # bottom-right of the X window that Wine frames itself.
  eval "$(xdotool getwindowgeometry --shell "$main")"
  local border=$(( (WIDTH - 790) / 2 ))
  xdotool mousemove --sync $(( X + border + 30 )) $(( Y + HEIGHT - border - 482 + 10 )) click 1
  sleep 1
  # Saving is offered only with a tactic loaded; OK makes its reserve copy.
  xdotool windowactivate --sync "$main" key ctrl+s 2>/dev/null || xdotool key ctrl+s
  confirm="$(find_window '^Overwrite tactic\?$' 20)" || { echo "    Ctrl+S asked nothing: no tactic loaded"; return 1; }
  sleep 0.5
  for attempt in 1 2 3; do
    eval "$(xdotool getwindowgeometry --shell "$confirm")"
    xdotool mousemove --sync $(( X + 20 )) $(( Y + 20 )) click 1
    sleep 0.3
    xdotool key Return
    for _ in $(seq 1 25); do
      xdotool search --onlyvisible --name '^Overwrite tactic\?$' > /dev/null 2>&1 || break 2
      sleep 0.2
    done
  done
  # The save is done when its reserve copy is there (waited for, 20 s at most).
  for _ in $(seq 1 100); do [ -f "$DOCS/MY TACTIC.old" ] && break; sleep 0.2; done
  import -window root "$T/opened-from-explorer.png" 2>/dev/null || true
  xdotool windowactivate --sync "$main" key ctrl+q 2>/dev/null || xdotool key ctrl+q
  [ -f "$DOCS/MY TACTIC.old" ] || { echo "    no reserve copy MY TACTIC.old beside the tactic"; ls "$DOCS" | sed 's/^/    /'; return 1; }
  cmp -s "$DOCS/MY TACTIC.old" "$T/My tactic.tct"
}
wine_in "$P" start /unix "$DOCS/My tactic.tct" > "$T/start.log" 2>&1 || true
what="all users: 'start FILE.tct' opens the tactic in the installed pitchwright (Ctrl+S saves it, reserve copy beside it)"
if opened; then
  ok "$what"
else
  bad "$what"
  # The editor may be left with a message box: ended, not waited for.
  WINEPREFIX="$PREFIX" "$WINESERVER" -k 2>/dev/null || true
fi
settle "$P"
# The reserve copy is the user's file now, as is the tactic.
if [ -f "$DOCS/MY TACTIC.old" ]; then mv "$DOCS/MY TACTIC.old" "$T/MY TACTIC.old"; fi

# 3. upgrade for all users: the old uninstaller is given a folder with a space.
status=0; wine_in "$P" "$(winpath "$NEXT_SETUP")" /S || status=$?
check "all users: upgrade to $NEXT in $ALL_WINDIR: one entry, $NEXT's files" eval \
  '[ "$status" -eq 0 ] && [ "$(entries "$P")" = "HKLM $NEXT" ] && same_files "$NEXT_RELEASE" "$ALL_DIR"'

# 4. uninstall
quiet_uninstall "$P" HKLM plain_wine || bad "all users: the quiet uninstall failed"
snapshot "$P" "$T/all-after.txt"
leftovers "$T/all-before.txt" "$T/all-after.txt" > "$T/all-leftovers.txt"
# The editor opened from the shell above keeps its view settings (QSettings,
# HKCU\Software\pitchwright\pitchwright; reading them makes the key on
# Windows): the user's, which an uninstall leaves.
program_settings='^(key|value) HKCU\\Software\\pitchwright(\\pitchwright)?( ::|$)'
check "all users: uninstall left no file, shortcut, key or value of ours" \
  test -z "$(grep -v -E "$program_settings" "$T/all-leftovers.txt")"
{ grep -v -E "$program_settings" "$T/all-leftovers.txt" || true; } | sed 's/^/    left: /' | head -40
check "all users: the tactic in Documents untouched" cmp -s "$DOCS/My tactic.tct" "$T/My tactic.tct"
echo "installer: all-users checks took $(( $(date +%s) - started ))s"

if [ "$failures" -ne 0 ]; then
  echo "installer: FAILED: $failures checks"
  exit 1
fi
echo "installer: passed"
