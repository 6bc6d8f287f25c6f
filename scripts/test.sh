#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
# Usage: scripts/test.sh [extra cmake options]   (CI uses them for the sanitizer and clang builds)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" -DQM_WERROR=ON "$@"
cd "${QM_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "$(nproc)"
