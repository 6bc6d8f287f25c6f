#!/usr/bin/env bash
# Installs what is missing (SQLite and cpp-httplib from Debian, with the game's own build
# packages), builds, and starts the leaderboard service quellmoor-board on 127.0.0.1. Every
# option goes to the service (quellmoor-board --help lists them). Without --db the runs are kept
# in ~/.local/share/quellmoor-board/board.db; without --web the browser build in build-web/site,
# when there is one, is served under /play/ so the boards page can watch a run.
# Usage: scripts/board.sh [--port N] [--db FILE] [--host ADDRESS] [--web DIR] [--allow-autoplay] ...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"

case "${1:-}" in
  -h | --help)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
esac

bash "$here/scripts/install.sh" libsqlite3-dev libcpp-httplib-dev
if ! "$here/scripts/setup.sh" >&2; then
  grep -q '^QM_WERROR:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null || exit 1
  echo "The build stopped on a warning; building again with warnings as warnings." >&2
  "$here/scripts/setup.sh" -DQM_WERROR=OFF >&2
fi
if [ ! -x "$build/quellmoor-board" ]; then
  # Configured before the two packages were there: look for them again.
  cmake "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target quellmoor-board
fi

args=("$@")
has() { local a; for a in "${args[@]}"; do [ "$a" = "$1" ] && return 0; done; return 1; }
if ! has --db; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/quellmoor-board"
  mkdir -p "$data"
  args+=(--db "$data/board.db")
fi
web="${QM_WEB_BUILD_DIR:-$here/build-web}/site"
if ! has --web && [ -f "$web/index.html" ]; then args+=(--web "$web"); fi
exec "$build/quellmoor-board" "${args[@]}"
