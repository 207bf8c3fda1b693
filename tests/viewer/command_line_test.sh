#!/usr/bin/env bash
# pitchboard's command line on the real program, without any display: help and
# version on standard output with status 0, usage errors on standard error with
# status 2, and none of them reaches the window system.
# Usage: command_line_test.sh <pitchboard program> <version>
set -uo pipefail
PROGRAM="$1"
VERSION="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# arguments | status | which stream has text | first line of it
check() {
  local status="$1" stream="$2" first="$3"
  shift 3
  "$PROGRAM" "$@" > "$WORK/out" 2> "$WORK/err"
  local got=$?
  [ "$got" -eq "$status" ] || fail "'$*': status $got, expected $status"
  local text="$WORK/$stream" other="$WORK/err"
  [ "$stream" = err ] && other="$WORK/out"
  [ "$(head -n 1 "$text")" = "$first" ] || fail "'$*': first line '$(head -n 1 "$text")', expected '$first'"
  [ ! -s "$other" ] || fail "'$*': unexpected text on the other stream: $(cat "$other")"
}

check 0 out "Usage: pitchboard [FILE [SECOND]]" --help
check 0 out "Usage: pitchboard [FILE [SECOND]]" -h
check 0 out "pitchboard $VERSION" --version
check 2 err "pitchboard: unknown option '--bogus'" --bogus
check 2 err "pitchboard: unknown option '-x'" a.tct -x
check 2 err "pitchboard: too many files" a.tct b.tct c.tct
grep -qx "Usage: pitchboard \[FILE \[SECOND\]\]" "$WORK/err" || fail "a usage error names the usage"
# Options are taken only as written, and the first of them decides.
check 2 err "pitchboard: unknown option '-help'" -help
check 2 err "pitchboard: unknown option '--help=x'" --help=x
check 2 err "pitchboard: unknown option '-hv'" -hv
check 0 out "pitchboard $VERSION" --version --help
check 2 err "pitchboard: unknown option '--bogus'" --bogus -- a

# The whole help, byte for byte.
cat > "$WORK/help" <<'EOF'
Usage: pitchboard [FILE [SECOND]]
Shows the twenty-four position sets of a Championship Manager 00-01 tactic (FILE)
and draws a second tactic (SECOND) over them.

Options:
  -h, --help     show this help and exit
  --version      show the version and exit
EOF
"$PROGRAM" --help > "$WORK/out" 2> /dev/null
cmp -s "$WORK/help" "$WORK/out" || fail "--help prints: $(cat "$WORK/out")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "command line: all checks passed"
