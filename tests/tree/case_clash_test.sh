#!/usr/bin/env bash
# No two paths of the source tree may differ only in letter case: on Windows
# and on a default macOS disk they would be one file, and the tree could not
# be checked out there. Lists the tracked files (or, outside a git checkout,
# every file but build output) and fails naming each clashing pair.
#   case_clash_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files; }
else
  list() { find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||'; }
fi
# Every folder on the way counts too: a/B/x and a/b/y clash on a/B and a/b.
clashes="$(list | awk -F/ '{ p = ""; for (i = 1; i <= NF; i++) { p = (i == 1 ? $i : p "/" $i); print p } }' \
  | sort -u | awk '{ k = tolower($0); if (k in seen && seen[k] != $0) print seen[k] "  " $0; else seen[k] = $0 }')"
if [ -n "$clashes" ]; then
  echo "paths that differ only in letter case:"
  echo "$clashes"
  exit 1
fi
echo "case_clash_test: $(list | wc -l) paths, no two differ only in case"
