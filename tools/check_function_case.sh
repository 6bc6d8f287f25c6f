#!/usr/bin/env bash
# Checks that every function declared in src/, tests/, bench/ and tools/ is PascalCase (see CONTRIBUTING.md, "Names"):
# prints each lower-case declaration with its file and line, and exits 1 when there is one.
# Names shaped after the standard library (begin, end, size, empty, clear, data, contains, a
# stream buffer's overflow and xsputn, ...) keep their standard names so range-for, the
# algorithms and the streams work; snake_case names are the C functions the web page calls and
# the coroutine hooks the language asks for.
#
# A line-based scan, so it reads declarations by their shape: a name followed by "(" and then
# either ")" or a parameter ("Type t_Name"), as the house style writes them. A local variable
# built with parentheses ("std::string text(t_First, t_Last)") passes its arguments without a
# type in front, so it is not taken for a declaration.
# Usage: tools/check_function_case.sh [--names] [FOLDER...]   (default src tests bench tools;
#        --names prints only the names it finds, one a line, for a rename script)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
names=0
if [ "${1:-}" = "--names" ]; then
    names=1
    shift
fi
folders=("$@")
[ ${#folders[@]} -eq 0 ] && folders=(src tests bench tools)

standard='begin|end|cbegin|cend|rbegin|rend|size|empty|clear|data|contains|swap|front|back|push_back|overflow|xsputn|main|bool|operator'
declaration='^\s*(?:(?:virtual|static|inline|constexpr|explicit|friend|\[\[nodiscard\]\])\s+)*'
declaration+='(?!(?:return|else|throw|case|new|delete|using|co_return)\b)[A-Za-z_][\w:<>,&* ]*[ &*]'
declaration+='(?:[A-Za-z_]\w*::)*([a-z][A-Za-z0-9]*)\((?:\)|[^;{}]*?[\w>](?:\s+|[&*]+\s*)t_[A-Z]\w*\s*(?:[,)=]|$))'

found=$(find "${folders[@]}" -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.h' \) -print0 | sort -z \
          | xargs -0 perl -ne "print \"\$ARGV:\$.: \$_\" if /$declaration/ && \$1 !~ /^($standard)\$/ && !/^\s*(\/\/|\*)/; close ARGV if eof")

if [ "$names" -eq 1 ]; then
    [ -n "$found" ] && echo "$found" | perl -ne "s/^[^:]+:\\d+: //; print \"\$1\\n\" if /$declaration/" | sort -u
    exit 0
fi
if [ -n "$found" ]; then
    echo "$found" | sed -E 's/^([^:]+:[0-9]+): +/\1: /' >&2
    echo "check_function_case: $(echo "$found" | wc -l) function(s) are not PascalCase (see CONTRIBUTING.md, \"Names\")" >&2
    exit 1
fi
echo "check_function_case: every function in ${folders[*]} is PascalCase"
