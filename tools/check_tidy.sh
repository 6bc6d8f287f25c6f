#!/usr/bin/env bash
# Static analysis over src/ with clang-tidy: fails on a use after move, a dangling string_view or
# span, or anything the analyser's C++ checks find (leaks, bad deletes, moved-from objects).
# These checks have no false positives on this code, so every finding is a fault to mend.
# Usage: tools/check_tidy.sh BUILD_DIR   (a build folder with compile_commands.json, best one
# configured with clang++, whose flags clang-tidy reads without surprises)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: tools/check_tidy.sh BUILD_DIR}"
[ -f "$build/compile_commands.json" ] || { echo "No compile_commands.json in $build: configure it first" >&2; exit 1; }
command -v run-clang-tidy >/dev/null || bash "$here/scripts/install.sh" clang-tidy

checks='-*,bugprone-use-after-move,bugprone-dangling-handle,clang-analyzer-cplusplus.*'
# Headers are reported when they are ours: under src/ or the engine's include root.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -config="{Checks: '$checks', WarningsAsErrors: '*'}" \
  -header-filter='(/src/|/engine-root/)' "^$here/src/"
