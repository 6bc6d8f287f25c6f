#!/usr/bin/env bash
# The leaderboard service with the real parts (see tools/board_check.py): the game records real
# runs, the service replays them on a free port of 127.0.0.1 with a scratch database; then the game
# posts its own runs to it (tools/board_game_check.py).
# Usage: tools/board_check.sh [BUILD_DIR]   (default build/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
bash "$here/scripts/install.sh" python3
if [ ! -x "$build/quellmoor-board" ]; then
  echo "board_check: no $build/quellmoor-board; build it first (scripts/board.sh installs what it needs)" >&2
  exit 1
fi
python3 "$here/tools/board_check.py" "$build"
exec python3 "$here/tools/board_game_check.py" "$build"
