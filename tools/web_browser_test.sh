#!/usr/bin/env bash
# The page in a real browser: builds the site (scripts/web.sh), serves it on a free local port
# as scripts/web.sh --serve does (compressed, by scripts/serve_site.py), renders the native
# headless build's first frame of the same seed as the reference, and lets
# tools/web_browser_test.mjs drive Debian's chromium, headless, through puppeteer-core (installed
# from npm into build-web/browser-test/ on first use; nothing outside the repository). A short run
# recorded natively is served beside the page for the replay viewer (and a run of two sittings,
# to play one after the other), and the leaderboard service
# (quellmoor-board beside the native build, when it was built) serves the same site under /play/.
# Usage: tools/web_browser_test.sh [NATIVE_BINARY]    (default build/quellmoor)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="${1:-$here/build/quellmoor}"
build="${QM_WEB_BUILD_DIR:-$here/build-web}"
seed="${QM_SEED:-5}"

fail() {
  echo "web_browser_test: FAIL $*" >&2
  exit 1
}

bash "$here/scripts/install.sh" chromium nodejs python3
command -v npm >/dev/null || bash "$here/scripts/install.sh" npm
chromium="${QM_CHROMIUM:-/usr/bin/chromium}"
[ -x "$chromium" ] || fail "no chromium at $chromium (apt-get install chromium, or set QM_CHROMIUM)"
bash "$here/scripts/web.sh" >/dev/null || fail "the site did not build: run 'bash scripts/web.sh' to see why"
[ -x "$native" ] || bash "$here/scripts/setup.sh"

work="$build/browser-test"
mkdir -p "$work"
if [ ! -d "$work/node_modules/puppeteer-core" ]; then
  (cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund puppeteer-core@22.15.0 >npm.log 2>&1) || {
    tail -20 "$work/npm.log" >&2
    fail "npm could not install puppeteer-core (above: the end of $work/npm.log); is the registry reachable?"
  }
fi
cp "$here/tools/web_browser_test.mjs" "$work/"

scratch="$(mktemp -d)"
server=""
board_pid=""
recordings="$build/site/test-recordings"
cleanup() {
  # The drive stops the server itself to play offline, so it may be gone already.
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null || true
  rm -rf "$scratch" "$recordings"
}
trap cleanup EXIT
"$native" --headless --frames 1 --seed "$seed" --quiet --data-dir "$scratch/data" --screenshot "$scratch/reference.png" ||
  fail "the native build could not draw the reference frame ($native)"

# The built-in player's last day, recorded: a whole run that ends on its results in about 2000
# frames, a few seconds at the viewer's 16x.
mkdir -p "$recordings"
replay_line="$("$native" --headless --autoplay --seed 3 --class SURVIVOR --start-day 28 --quiet \
  --data-dir "$scratch/recorded" --record "$recordings/run.txt")" || fail "the native build could not record a run"

# A run played over two sittings (the built-in player stops at day 27's save point and a second
# start resumes it), in the file the game keeps in recordings/: the page plays one sitting after
# the other to the resumed run's line, which the native replay gives too.
"$native" --headless --autoplay --seed 12 --start-day 26 --quit-after-day 27 --quiet --data-dir "$scratch/sittings" \
  >/dev/null || fail "the native build could not play the first sitting"
"$native" --headless --autoplay --quiet --data-dir "$scratch/sittings" >/dev/null ||
  fail "the native build could not resume the run in a second sitting"
sittings_file="$(find "$scratch/sittings/recordings" -type f | head -1)"
[ -n "$sittings_file" ] || fail "the two sittings left no recording in recordings/"
cp "$sittings_file" "$recordings/sittings.txt"
sittings_line="$("$native" --headless --quiet --replay "$recordings/sittings.txt")" ||
  fail "the native build could not replay the two sittings"

# The leaderboard service, on a free port, serving the same site; skipped when it was not built.
board="$(dirname "$native")/quellmoor-board"
board_url=""
if [ -x "$board" ]; then
  "$board" --port 0 --db "$scratch/board.db" --web "$build/site" --allow-autoplay >"$scratch/board.log" 2>&1 &
  board_pid=$!
  for _ in $(seq 100); do
    board_url="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$scratch/board.log" | head -1 || true)"
    [ -n "$board_url" ] && break
    sleep 0.1
  done
  [ -n "$board_url" ] || fail "the leaderboard service did not start: $(cat "$scratch/board.log")"
fi

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 "$here/scripts/serve_site.py" "$build/site" "$port" >/dev/null 2>&1 &
server=$!
up=0
for _ in $(seq 100); do
  if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null; then
    up=1
    break
  fi
  sleep 0.1
done
[ "$up" -eq 1 ] || fail "the local server on port $port did not answer within 10 s"

# A browser that hangs must not hold CI: the whole drive normally takes about a minute.
status=0
QM_PAGE_URL="http://127.0.0.1:$port" QM_SERVER_PID="$server" QM_REFERENCE_PNG="$scratch/reference.png" QM_SEED="$seed" \
  QM_REPLAY_PATH="test-recordings/run.txt" QM_REPLAY_FILE="$recordings/run.txt" QM_REPLAY_LINE="$replay_line" \
  QM_SITTINGS_PATH="test-recordings/sittings.txt" QM_SITTINGS_LINE="$sittings_line" \
  QM_BOARD_URL="$board_url" QM_CHROMIUM="$chromium" timeout "${QM_BROWSER_TIMEOUT:-600}" node "$work/web_browser_test.mjs" || status=$?
if [ "$status" -eq 124 ]; then
  fail "the browser drive did not finish within ${QM_BROWSER_TIMEOUT:-600} s (set QM_BROWSER_TIMEOUT for a slower machine)"
elif [ "$status" -ne 0 ]; then
  fail "the browser drive failed (see above); QM_SHOT_DIR=DIR keeps the pictures the checks looked at"
fi
