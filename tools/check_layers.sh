#!/usr/bin/env bash
# Checks the include layers of src/ (see the top of src/doors/GameDoors.hpp):
#   1. the engine never includes a game header;
#   2. no game folder includes scenes/ or app/ (only scenes/, app/, src/main.cpp and the programs
#      above them, board/, build those);
#   3. SDL is included only under src/engine/platform/sdl;
#   4. every include between two game folders points down the layer order below, so the game
#      folders can never include each other in a cycle. There is no exception: the doors, the
#      interfaces a lower folder calls up through, live in doors/, the lowest game folder.
# Prints every offending include with its file and line, and exits 1 when there is one.
# Usage: tools/check_layers.sh [repository root]

set -u

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
src="$root/src"
if [ ! -d "$src" ]; then
    echo "check_layers: no src/ folder under $root" >&2
    exit 2
fi

# Lowest first. A folder may include the folders before it, never those after it.
order=(doors core maze movement weapons characters enemies items upgrades stats services audio ui fx device input run
       autoplay scenes app board)

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

failures=0
fail() {
    echo "check_layers: $1" >&2
    failures=$((failures + 1))
}

# Every quoted include of a source file, as "line:path".
includes() { grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/'; }

while IFS= read -r -d '' file; do
    rel="${file#"$src"/}"
    folder="${rel%%/*}"
    [ "$folder" = "$rel" ] && folder=""  # src/main.cpp: the program, above every layer

    # SDL, anywhere but its platform folder.
    if [[ "$rel" != engine/platform/sdl/* ]]; then
        while IFS= read -r hit; do
            fail "src/$rel:${hit%%:*}: includes SDL outside src/engine/platform/sdl"
        done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL2?/?' "$file" | cut -d: -f1 | sed 's/$/:/')
    fi

    while IFS= read -r entry; do
        [ -z "$entry" ] && continue
        line="${entry%%:*}"
        header="${entry#*:}"
        target="${header%%/*}"
        [ "$target" = "$header" ] && continue  # a header beside the file, no folder named
        [ "$target" = "$folder" ] && continue

        if [ "$folder" = "engine" ]; then
            fail "src/$rel:$line: the engine includes the game header \"$header\""
            continue
        fi
        [ "$target" = "engine" ] && continue
        [ -z "$folder" ] && continue

        if [ -z "${rank[$target]+x}" ]; then
            fail "src/$rel:$line: \"$header\" is in the folder $target/, which is not in the layer order of tools/check_layers.sh"
            continue
        fi
        if [ -z "${rank[$folder]+x}" ]; then
            fail "src/$rel:$line: the folder $folder/ is not in the layer order of tools/check_layers.sh"
            continue
        fi
        if { [ "$target" = "scenes" ] || [ "$target" = "app" ]; } && [ "${rank[$folder]}" -le "${rank[app]}" ]; then
            fail "src/$rel:$line: the game folder $folder/ includes \"$header\"; only scenes/, app/ and main.cpp may"
            continue
        fi
        if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
            fail "src/$rel:$line: $folder/ includes \"$header\" from $target/, which lies above it (order: ${order[*]}); this opens a cycle between the folders: move the code, or call up through a door (an interface in doors/)"
        fi
    done < <(includes "$file")
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
    echo "check_layers: $failures include(s) break the layers" >&2
    exit 1
fi
echo "check_layers: the layers hold"
