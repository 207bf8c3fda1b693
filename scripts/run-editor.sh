#!/usr/bin/env bash
# Sets up the machine, builds, and starts the editor pitchwright.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/build.sh"
if [ ! -x "$BUILD_DIR/editor/pitchwright" ]; then
  echo "run-editor: the editor window is not built yet; the build finished without it."
  exit 0
fi
exec "$BUILD_DIR/editor/pitchwright"
