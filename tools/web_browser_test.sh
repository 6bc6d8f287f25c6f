#!/usr/bin/env bash
# The page in a real browser: builds the site (scripts/web.sh), serves it on a free local port,
# renders the native headless build's first frame of the same seed as the reference, and lets
# tools/web_browser_test.mjs drive Debian's chromium, headless, through puppeteer-core (installed
# from npm into build-web/browser-test/ on first use; nothing outside the repository).
# Usage: tools/web_browser_test.sh [NATIVE_BINARY]    (default build/quellmoor)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="${1:-$here/build/quellmoor}"
build="${QM_WEB_BUILD_DIR:-$here/build-web}"
seed="${QM_SEED:-5}"

bash "$here/scripts/install.sh" chromium nodejs python3
command -v npm >/dev/null || bash "$here/scripts/install.sh" npm
bash "$here/scripts/web.sh" >/dev/null
[ -x "$native" ] || bash "$here/scripts/setup.sh"

work="$build/browser-test"
mkdir -p "$work"
if [ ! -d "$work/node_modules/puppeteer-core" ]; then
  (cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund puppeteer-core@22 >/dev/null)
fi
cp "$here/tools/web_browser_test.mjs" "$work/"

scratch="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
"$native" --headless --frames 1 --seed "$seed" --quiet --data-dir "$scratch/data" --screenshot "$scratch/reference.png"

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done

QM_PAGE_URL="http://127.0.0.1:$port" QM_REFERENCE_PNG="$scratch/reference.png" QM_SEED="$seed" \
  node "$work/web_browser_test.mjs"
