#!/bin/sh
# Formats the C++ sources of src, tests and bench in place with the project's
# .clang-format. With --verifica it changes nothing, lists the files that
# differ from the format and exits 1 when there is any.
set -eu
cd "$(dirname "$0")/.."
arquivos=$(git -c core.quotepath=off ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" = "--verifica" ]; then
    difere=0
    for f in $arquivos; do
        if ! clang-format --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
            echo "$f"
            difere=1
        fi
    done
    exit $difere
fi
echo "$arquivos" | xargs clang-format --style=file -i
