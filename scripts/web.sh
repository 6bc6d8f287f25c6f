#!/usr/bin/env bash
# Builds Quellmoor for a browser and writes a static site into build-web/site (index.html, its
# JavaScript and WebAssembly, the content packed in index.data). Installs what is missing first
# (emscripten from Debian). With --serve it then serves the site on this machine, compressed
# (scripts/serve_site.py).
# Usage: scripts/web.sh [--serve] [--port N]      (serves on http://localhost:8000 by default)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

serve=0
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port)
      port="${2:-}"
      shift
      ;;
    -h | --help)
      sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web.sh: unknown option '$1' (try --help)" >&2
      exit 2
      ;;
  esac
  shift
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port needs a number from 1 to 65535, not '$port'" >&2
  exit 2
fi

bash "$here/scripts/install.sh" emscripten cmake ninja-build nlohmann-json3-dev libstb-dev python3

build="${QM_WEB_BUILD_DIR:-$here/build-web}"
if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "${QM_JOBS:-$(nproc)}" --target quellmoor_web

site="$build/site"
echo "The site is in $site:"
total=0
# Each file gets its gzipped twin beside it, for a server that sends compressed files as they
# are (serve_site.py here; see the README for others).
for f in index.html index.js index.wasm index.data manifest.webmanifest service-worker.js; do
  [ -f "$site/$f" ] || continue
  gzip -9 -n -c "$site/$f" >"$site/$f.gz.part" && mv "$site/$f.gz.part" "$site/$f.gz"
  raw=$(stat -c %s "$site/$f")
  packed=$(stat -c %s "$site/$f.gz")
  total=$((total + packed))
  printf '  %-21s %9d bytes, %8d gzipped\n' "$f" "$raw" "$packed"
done
printf '  everything the page loads, gzipped: %d bytes\n' "$total"

if [ "$serve" -eq 1 ]; then
  echo "Serving on http://localhost:$port/ (gzipped; Ctrl+C stops)"
  exec python3 "$here/scripts/serve_site.py" "$site" "$port"
fi
