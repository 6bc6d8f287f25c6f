#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options are passed to the game
# (for example: scripts/play.sh --fullscreen, or scripts/play.sh --headless --frames 600).
set -euo pipefail
# Only the game is built here; scripts/test.sh builds the tests, benchmarks and tools.
export QM_BUILD_TARGET=quellmoor
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
if ! "$here/scripts/setup.sh" >&2; then
  # scripts/test.sh builds into the same folder with warnings as errors; a player's build must
  # not stop on a warning, so try once more with warnings as warnings.
  grep -q '^QM_WERROR:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null || exit 1
  echo "The build stopped on a warning (warnings are errors after scripts/test.sh);" \
       "building again with warnings as warnings." >&2
  "$here/scripts/setup.sh" -DQM_WERROR=OFF >&2
fi
exec "$build/quellmoor" "$@"
