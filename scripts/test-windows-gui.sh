#!/usr/bin/env bash
# The Windows windows stage: both programs and their test suites cross-built
# against Qt for Windows (scripts/build-qt-windows.sh), then, under wine64:
#   1. every test suite of the build (GoogleTest units and Qt Test window
#      suites, offscreen), in a private Wine prefix;
#   2. the portable zip (scripts/package-windows.sh), unpacked into a fresh
#      prefix whose registry holds the game's key, each program run from it
#      under Xvfb with the real windows platform plug-in: the editor starts
#      without the warning, its open dialog starts in the game's tactics
#      folder, a tactic changed on the pitch and saved differs in exactly the
#      changed word; the viewer starts and loads a file;
#   3. the installer (scripts/test-installer.sh), in two more fresh prefixes:
#      per user as a standard user, with upgrade, repair, downgrade, modify
#      and an uninstall that leaves the prefix as it was; for all users, with
#      a tactic opened the way Explorer opens it.
# Wine runs as an unprivileged user (as root it would ignore read-only files),
# with its own HOME, prefixes and temporary folders under one work folder.
#   PITCH_KEEP_WINE=1     keep the work folder (screenshots, prefixes) and print it
#   PITCH_SCREENSHOTS=dir copy the smoke tests' screenshots there
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$ROOT/scripts/setup.sh" --windows

started=$(date +%s)
BUILD="$(bash "$ROOT/scripts/build-windows-gui.sh" | tail -n 1)"
ZIP="$(bash "$ROOT/scripts/package-windows.sh" | tail -n 1)"
QT_PREFIX="$(bash "$ROOT/scripts/build-qt-windows.sh" --print)"
echo "test-windows-gui: cross-build and package $(( $(date +%s) - started ))s"

WINE64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
WORK="$(mktemp -d /tmp/pitch-wine-gui.XXXXXX)"
chmod 755 "$WORK"

# The user Wine runs as: the caller, or nobody when the caller is root.
RUN_AS=()
if [ "$(id -u)" -eq 0 ]; then
  RUN_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$WORK"
fi
as_user() { "${RUN_AS[@]}" env HOME="$WORK/home" LANG=C.UTF-8 XDG_RUNTIME_DIR= "$@"; }
as_user mkdir -p "$WORK/home"

cleanup() {
  local prefix
  for prefix in "$WORK"/prefix-*; do
    [ -d "$prefix" ] && as_user env WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
  done
  if [ "${PITCH_KEEP_WINE:-0}" = "1" ]; then
    echo "test-windows-gui: work folder kept: $WORK"
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT

# Unix path -> the same file as Wine's Z: drive sees it.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# A prefix of its own; wineboot runs in the background so both prefixes are
# made at the same time.
make_prefix() {
  as_user env WINEPREFIX="$WORK/prefix-$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$WINE64" wineboot -i > "$WORK/wineboot-$1.log" 2>&1
}
make_prefix tests & tests_prefix_job=$!
make_prefix smoke & smoke_prefix_job=$!

# Qt and the mingw runtime for the test programs, laid out as a Qt prefix so
# Qt finds its plug-ins beside its DLLs (relocatable), readable by the user.
QT_STAGE="$WORK/qt"
mkdir -p "$QT_STAGE/bin" "$QT_STAGE/plugins"
cp "$QT_PREFIX"/bin/*.dll "$QT_STAGE/bin/"
cp -r "$QT_PREFIX/plugins/platforms" "$QT_PREFIX/plugins/styles" "$QT_STAGE/plugins/"
PACKAGE_DIR="${ZIP%.zip}"
for dll in "$PACKAGE_DIR"/lib*.dll; do cp "$dll" "$QT_STAGE/bin/"; done
# Text offscreen is drawn with the fonts of one folder (no fontconfig on Windows).
mkdir -p "$WORK/fonts"
cp /usr/share/fonts/truetype/dejavu/*.ttf "$WORK/fonts/"
cp /usr/share/fonts/truetype/comic-neue/*.ttf "$WORK/fonts/" 2>/dev/null || true
chmod -R a+rX "$WORK/qt" "$WORK/fonts"

wait "$tests_prefix_job" || { cat "$WORK/wineboot-tests.log"; exit 1; }
# The installer's two prefixes are made while the suites run.
make_prefix install-user & install_user_prefix_job=$!
make_prefix install-all & install_all_prefix_job=$!

# ---- 1. the test suites ------------------------------------------------------
# QT_* variables set on the Linux side do not reach Windows programs under
# Wine, so they are set inside the Windows command line. Qt Test writes its
# results into a file (its standard output goes to the debugger channel under
# Wine); GoogleTest prints them.
run_suite() {
  local exe="$1"; shift
  local name; name="$(basename "$exe" .exe)"
  local env_line="set PATH=$(winpath "$QT_STAGE/bin");%PATH%&& set QT_QPA_PLATFORM=offscreen&& set QT_QPA_FONTDIR=$(winpath "$WORK/fonts")&&"
  local args=()
  if "$OBJDUMP" -p "$exe" | grep 'DLL Name: Qt6Test.dll' > /dev/null; then
    args=(-o "$(winpath "$WORK/$name.log"),txt")
  fi
  local status=0
  (cd "$WORK/bin" && as_user env WINEPREFIX="$WORK/prefix-tests" WINEDEBUG=-all \
     timeout 900 "$WINE64" cmd /c "$env_line $name.exe ${args[*]} $*") > "$WORK/$name.out" 2>&1 || status=$?
  cat "$WORK/$name.out" >> "$WORK/$name.log"
  return "$status"
}
OBJDUMP=x86_64-w64-mingw32-objdump

# The suites and their data files, run from a folder of their own.
mkdir -p "$WORK/bin"
cp "$BUILD"/tests/*.exe "$WORK/bin/"
# The programs the start-up suite runs, beside it (its probe is one of the tests' own).
cp "$BUILD"/editor/pitchwright.exe "$BUILD"/viewer/pitchboard.exe "$WORK/bin/"
cp "$BUILD"/tests/*.bmp "$WORK/bin/" 2>/dev/null || true
chmod -R a+rX "$WORK/bin"
suites=()
while IFS= read -r exe; do suites+=("$exe"); done < <(
  find "$WORK/bin" -maxdepth 1 \( -name '*_test.exe' -o -name '*_tests.exe' \) | sort)
failed=()
suite_started=$(date +%s)
for exe in "${suites[@]}"; do
  name="$(basename "$exe" .exe)"
  t0=$(date +%s)
  if run_suite "$exe"; then
    result=ok
  else
    result=FAILED
    failed+=("$name")
  fi
  summary="$(grep -E '^\[  PASSED  \]|^\[  FAILED  \]|^Totals:' "$WORK/$name.log" | tr '\r' ' ' | paste -sd ' ' - || true)"
  printf 'test-windows-gui: %-28s %-6s %3ss  %s\n' "$name" "$result" "$(( $(date +%s) - t0 ))" "$summary"
  if [ "$result" != ok ]; then
    { grep -E -A2 'FAIL!|\[  FAILED  \]|Failure|error' "$WORK/$name.log" || tail -n 20 "$WORK/$name.log"; } \
      | tr -d '\r' | head -60 | sed 's/^/    /'
  fi
done
echo "test-windows-gui: ${#suites[@]} suites under Wine in $(( $(date +%s) - suite_started ))s, ${#failed[@]} failed ${failed[*]:-}"

# ---- 2. smoke tests of the zip in a fresh prefix --------------------------------
wait "$smoke_prefix_job" || { cat "$WORK/wineboot-smoke.log"; exit 1; }
smoke_started=$(date +%s)
if (cd "$WORK" && as_user xvfb-run -a -s "-screen 0 1280x1024x24" \
      bash "$ROOT/scripts/smoke-windows.sh" "$ZIP" "$WORK"); then
  echo "test-windows-gui: smoke tests passed in $(( $(date +%s) - smoke_started ))s"
else
  failed+=(smoke)
fi

# ---- 3. the installer in two more fresh prefixes ----------------------------------
wait "$install_user_prefix_job" || { cat "$WORK/wineboot-install-user.log"; exit 1; }
wait "$install_all_prefix_job" || { cat "$WORK/wineboot-install-all.log"; exit 1; }
RELEASE_NAME="$(basename "$ZIP" .zip)"
RELEASE_VERSION="${RELEASE_NAME#pitchwright-}"
SETUP="$(dirname "$ZIP")/pitchwright-${RELEASE_VERSION%-windows-x64}-setup.exe"
installer_started=$(date +%s)
if (cd "$WORK" && as_user xvfb-run -a -s "-screen 0 1280x1024x24" \
      bash "$ROOT/scripts/test-installer.sh" "$SETUP" "$PACKAGE_DIR" "$WORK"); then
  echo "test-windows-gui: installer tests passed in $(( $(date +%s) - installer_started ))s"
else
  failed+=(installer)
fi

if [ -n "${PITCH_SCREENSHOTS:-}" ]; then
  mkdir -p "$PITCH_SCREENSHOTS" && cp "$WORK"/screenshots/*.png "$PITCH_SCREENSHOTS/" 2>/dev/null || true
fi

if [ ${#failed[@]} -ne 0 ]; then
  echo "test-windows-gui: FAILED: ${failed[*]}"
  exit 1
fi
echo "test-windows-gui: all passed ($(( $(date +%s) - started ))s)"
