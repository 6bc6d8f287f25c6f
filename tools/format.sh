#!/usr/bin/env bash
# Formats the C++ sources (src, tests, bench, tools) with clang-format and the repository's
# .clang-format. With --check it changes nothing and fails when a file is not formatted, naming
# the lines, so CI or a hook can keep the style once it has been applied; it also checks that every
# function is PascalCase (tools/check_function_case.sh).
# Usage: tools/format.sh [--check] [FILE...]   (no files: every tracked .cpp and .hpp)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

mode=(-i)
check=0
if [ "${1:-}" = "--check" ]; then
  mode=(--dry-run -Werror)
  check=1
  shift
fi
command -v clang-format >/dev/null || bash scripts/install.sh clang-format

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' \
                                       'bench/*.hpp' 'tools/*.cpp' 'tools/*.hpp')
fi
if [ ${#files[@]} -gt 0 ]; then
  clang-format --style=file "${mode[@]}" "${files[@]}"
fi
if [ "$check" -eq 1 ]; then
  bash tools/check_function_case.sh
fi
