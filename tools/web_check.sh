#!/usr/bin/env bash
# One game on every platform: builds the WebAssembly program (the headless game, run by node)
# and checks that it prints exactly what the native build prints for a handful of seeds: the
# maze of a day (`maze --json`) and the result line of a whole autoplayed run (all but its
# cpu_seconds, which are the machine's, not the game's).
# Usage: tools/web_check.sh [NATIVE_BINARY]    (default build/quellmoor, built when missing)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="${1:-$here/build/quellmoor}"
build="${QM_WEB_BUILD_DIR:-$here/build-web}"

bash "$here/scripts/install.sh" emscripten nodejs
if [ ! -x "$native" ]; then
  bash "$here/scripts/setup.sh"
fi
if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "${QM_JOBS:-$(nproc)}" --target quellmoor_node
wasm=(node "$build/quellmoor.js")

failures=0
compare() {
  local what="$1" want="$2" got="$3"
  if [ "$want" == "$got" ]; then
    echo "web_check: same   $what"
  else
    echo "web_check: DIFFER $what"
    diff <(echo "$want") <(echo "$got") | head -20
    failures=$((failures + 1))
  fi
}

for pair in "1 1" "7 9" "42 17" "1234 28"; do
  read -r seed day <<<"$pair"
  compare "maze --seed $seed --day $day --json" \
    "$("$native" maze --seed "$seed" --day "$day" --json)" \
    "$("${wasm[@]}" maze --seed "$seed" --day "$day" --json)"
done

strip_cpu() { sed -E 's/,"cpu_seconds":[-+0-9.eE]+//'; }
for seed in 3 11; do
  compare "--headless --autoplay --seed $seed" \
    "$("$native" --headless --autoplay --seed "$seed" --quiet | strip_cpu)" \
    "$("${wasm[@]}" --headless --autoplay --seed "$seed" --quiet | strip_cpu)"
done

if [ "$failures" -ne 0 ]; then
  echo "web_check: $failures differences between the native and the WebAssembly build" >&2
  exit 1
fi
echo "web_check: the WebAssembly build plays exactly as the native one"
