#!/usr/bin/env bash
# Builds the benchmark programs and runs each one; arguments go to every program
# (e.g. --contas 5000,50000 --repeticoes 200). Run by hand, never by ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/build-env.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target zeko_bench --parallel 4
export QT_QPA_PLATFORM=offscreen
# One program per measured area.
for program in zeko-bench-plano zeko-bench-picker zeko-bench-documentos zeko-bench-bancos zeko-bench-email zeko-bench-consultas-plano zeko-bench-partes zeko-bench-plano-referencial; do
  echo "== $program"
  "$build/bin/$program" "$@"
done
