#!/usr/bin/env bash
# Lists the functions declared in src/ headers whose names start with a lower-case letter: the
# exceptions to PascalCase still waiting for their rename (see CONTRIBUTING.md). Names shaped
# after the standard library (begin, end, size, empty, ...) are left out on purpose. A rough,
# line-based scan: it reads declarations, not the compiler's view.
# Usage: tools/list_function_case.sh [FOLDER]   (default src)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
folder="${1:-src}"

grep -rnoE '^\s+(virtual |static |inline |constexpr |explicit |friend |\[\[nodiscard\]\] )*[A-Za-z_:<>,&*]+[A-Za-z_:<>,&* ]*[ &*]([a-z][a-zA-Z0-9]*)\(' \
    -H "$folder" --include='*.hpp' \
  | grep -vE ':\s*(return|if|for|while|switch|else|case|using|delete|new|throw)\b' \
  | sed -E 's/^([^:]*):[0-9]+:.*[ &*]([a-z][a-zA-Z0-9]*)\($/\1 \2/' \
  | grep -vE ' (begin|end|size|empty|clear|operator|data|contains|swap|front|back|push_back|bool)$' \
  | sort -u \
  | awk '{ if ($1 != file) { if (file != "") print ""; file = $1; printf "%s:", $1 } printf " %s", $2 } END { if (file != "") print "" }'
