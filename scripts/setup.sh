#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages) and builds Quellmoor into build/ (or
# $QM_BUILD_DIR). Safe to run again and again: packages already present are skipped and the
# build is incremental. With QM_BUILD_TARGET set (scripts/play.sh sets it to the game), only
# that target is built, so a player's first window does not wait for the tests, benchmarks and
# tools; scripts/test.sh builds everything.
# Usage: scripts/setup.sh [extra cmake options]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/install.sh" g++ cmake ninja-build pkg-config libsdl2-dev nlohmann-json3-dev libstb-dev \
  libgtest-dev libbenchmark-dev libsqlite3-dev libcpp-httplib-dev

build="${QM_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja "$@"
elif [ $# -gt 0 ]; then
  cmake "$build" "$@"
fi
target=()
if [ -n "${QM_BUILD_TARGET:-}" ]; then
  target=(--target "$QM_BUILD_TARGET")
fi
cmake --build "$build" -j "${QM_JOBS:-$(nproc)}" "${target[@]}"
