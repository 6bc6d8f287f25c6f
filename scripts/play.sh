#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options are passed to the game
# (for example: scripts/play.sh --fullscreen, or scripts/play.sh --headless --frames 600).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" >&2
exec "${QM_BUILD_DIR:-$here/build}/quellmoor" "$@"
