#!/usr/bin/env bash
# Plays whole runs with the built-in player, two at a time, each seed with the next of the three
# classes in turn, and fails (naming the seed and the class) when one crashes, hangs, stalls (the
# game reports a run without progress for 600 rounds or five minutes of game time, and exits
# with 1) or ends in anything but a win or a death.
# Usage: tools/soak.sh BINARY [RUNS] [FIRST_SEED]
set -uo pipefail

binary="${1:?usage: tools/soak.sh BINARY [RUNS] [FIRST_SEED]}"
runs="${2:-20}"
first="${3:-1}"
# Far beyond a whole run (about 10 s of CPU): only a frame that never ends gets here.
limit=300

one() {
    local seed="$1" out status class
    case $((seed % 3)) in
        0) class=SURVIVOR ;;
        1) class=ASSAULT ;;
        *) class=HUNTER ;;
    esac
    out="$(timeout "$limit" "$binary" --headless --autoplay --seed "$seed" --class "$class" --quiet 2>/dev/null)"
    status=$?
    if [ "$status" -eq 124 ]; then
        echo "soak: seed $seed as $class hung (no end within $limit s)"
        return 1
    fi
    if [ "$status" -ne 0 ] && ! [[ "$out" == *'"result":"stall"'* ]]; then
        echo "soak: seed $seed as $class crashed (exit status $status)"
        return 1
    fi
    if [[ "$out" != *'"result":"win"'* && "$out" != *'"result":"dead"'* ]]; then
        echo "soak: seed $seed as $class ended otherwise: ${out:-no result line}"
        return 1
    fi
    echo "$out"
}
export -f one
export binary limit

seq "$first" $((first + runs - 1)) | xargs -P 2 -I{} bash -c 'one {}' > >(tee /tmp/quellmoor-soak.$$)
wait
failures=$(grep -c '^soak:' /tmp/quellmoor-soak.$$ || true)
wins=$(grep -c '"result":"win"' /tmp/quellmoor-soak.$$ || true)
deaths=$(grep -c '"result":"dead"' /tmp/quellmoor-soak.$$ || true)
rm -f /tmp/quellmoor-soak.$$
echo "soak: $runs runs, $wins won, $deaths died, $failures failed"
[ "$failures" -eq 0 ]
