#!/usr/bin/env bash
# Measures what a window costs while nobody plays: the title as it opens, and a day of a new run
# left standing. Each run starts the game under its own Xvfb at a fixed window size, waits for
# the scene to settle, then reads the game's processor time (all its threads, and children it
# waited for) from /proc over a span and prints it as a share of one core, with the X server's
# share beside it and how many frames and presents a second the game made (it logs them when
# QM_PRESENT_TALLY is set). A line per run, then the median of each scene.
# Usage: tools/idle_cost.sh [BINARY] [--runs N] [--seconds S] [--warmup S] [--window WxH]
#                           [--scene title|game|both] [-- GAME OPTIONS...]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"

# The part that runs inside the X server: one scene, one measurement, one line of figures.
if [ "${1:-}" = "--inside" ]; then
  shift
  binary="$1" scene="$2" warmup="$3" span="$4" window="$5"
  shift 5
  data="$(mktemp -d)"
  log="$data/game.log"
  trap 'rm -rf "$data"' EXIT
  args=(--window "$window" --data-dir "$data" --seed 5 --seconds $((warmup + span + 30)))
  [ "$scene" = game ] && args+=(--class SURVIVOR)
  QM_PRESENT_TALLY=1 "$binary" "${args[@]}" "$@" >"$log" 2>&1 &
  game=$!
  server="$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "Xvfb" { print $1; exit }')"

  # utime + stime + cutime + cstime, in clock ticks; the fields after the name's closing bracket.
  # Zero for a process that is not there (an X server this could not find).
  ticks() {
    [ -n "$1" ] && [ -r "/proc/$1/stat" ] || { echo 0; return; }
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 + $14 + $15 }'
  }
  # The last tally line's seconds, frames and presents.
  tally() { grep '^\[PresentTally\]' "$log" | tail -n 1 | sed 's/^\[PresentTally\] \([0-9.]*\) s: \([0-9]*\) frames, \([0-9]*\) presents$/\1 \2 \3/'; }

  sleep "$warmup"
  if ! kill -0 "$game" 2>/dev/null; then
    echo "idle_cost: the game ended before the measurement; its log:" >&2
    cat "$log" >&2
    exit 1
  fi
  game0="$(ticks "$game")" server0="$(ticks "$server")" tally0="$(tally)" start="$(date +%s.%N)"
  sleep "$span"
  game1="$(ticks "$game")" server1="$(ticks "$server")" tally1="$(tally)" end="$(date +%s.%N)"
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  awk -v g0="$game0" -v g1="$game1" -v s0="$server0" -v s1="$server1" -v t0="$start" -v t1="$end" \
      -v a="$tally0" -v b="$tally1" -v hz="$(getconf CLK_TCK)" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    wall = t1 - t0
    fps = "?"; pps = "?"
    if (y[1] > x[1]) { fps = sprintf("%.1f", (y[2] - x[2]) / (y[1] - x[1])); pps = sprintf("%.1f", (y[3] - x[3]) / (y[1] - x[1])) }
    printf "%.2f %.2f %s %s\n", 100 * (g1 - g0) / hz / wall, 100 * (s1 - s0) / hz / wall, fps, pps
  }'
  exit 0
fi

binary="build/quellmoor"
runs=3
span=20
warmup=10
window="1152x648"
scenes=(title game)
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  binary="$1"
  shift
fi
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) span="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --scene)
      case "$2" in
        title | game) scenes=("$2") ;;
        both) scenes=(title game) ;;
        *) echo "idle_cost: --scene takes title, game or both" >&2; exit 2 ;;
      esac
      shift 2 ;;
    --) shift; break ;;
    *) echo "idle_cost: unknown option $1 (see the usage at the top of $0)" >&2; exit 2 ;;
  esac
done
for number in "$runs" "$span" "$warmup"; do
  [[ "$number" =~ ^[1-9][0-9]*$ ]] || { echo "idle_cost: $number is not a whole number above 0" >&2; exit 2; }
done
[[ "$window" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "idle_cost: --window takes WxH" >&2; exit 2; }
[ -x "$binary" ] || { echo "idle_cost: no game at $binary (build it first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || bash "$here/../scripts/install.sh" xvfb xauth
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
# The screen is larger than the window, so the window opens at exactly its size.
screen="$(awk -F x '{ printf "%dx%dx24", $1 + 128, $2 + 128 }' <<<"$window")"

echo "idle_cost: $binary, window $window, ${runs} runs of ${span} s after ${warmup} s"
for scene in "${scenes[@]}"; do
  figures=()
  for run in $(seq 1 "$runs"); do
    line="$(xvfb-run -a -s "-screen 0 $screen" bash "$0" --inside "$binary" "$scene" "$warmup" "$span" "$window" "$@")"
    read -r game server fps pps <<<"$line"
    printf '%-5s run %d: %6.2f%% of a core (X server %.2f%%), %s frames and %s presents a second\n' \
      "$scene" "$run" "$game" "$server" "$fps" "$pps"
    figures+=("$game")
  done
  printf '%s\n' "${figures[@]}" | sort -g | awk -v s="$scene" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%-5s median: %.2f%% of a core\n", s, m
  }'
done
