#!/bin/sh
# Formats the C++ sources of src, tests and bench in place with the project's
# .clang-format. With --verifica it changes nothing, lists the files that
# differ from the format and exits 1 when there is any.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format não instalado (scripts/install-deps.sh)" >&2
    exit 2
fi
arquivos=$(git -c core.quotepath=off ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" = "--verifica" ]; then
    # One clang-format per batch of files, on every core; a file that differs
    # is named in its "code should be clang-formatted" lines.
    difere=$(echo "$arquivos" | xargs -d '\n' -P "$(nproc)" -n 40 \
        clang-format --style=file --dry-run -Werror 2>&1 >/dev/null |
        sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
    if [ -n "$difere" ]; then
        echo "Arquivos fora da formatação (scripts/formata.sh os formata):"
        echo "$difere"
        exit 1
    fi
    exit 0
fi
echo "$arquivos" | xargs -d '\n' clang-format --style=file -i
