#!/usr/bin/env bash
# The accounting book file (book G) of a year beside the month's trial balance
# of the same data and a sqlite3 shell dump of the rows it reads, with each
# one's peak memory. Writes bench/results/ecd.md. Usage:
#   bench/ecd/ecd.sh [--linhas 1000000] [--pasta DIR]
# A folder that already holds the size's data (n<lines>/efetivado.db) is reused
# (the same data as bench/livro/livro-diario.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas=1000000
pasta=""
while [ $# -gt 0 ]; do
  case "$1" in
    --linhas) linhas="$2"; shift 2 ;;
    --pasta) pasta="$2"; shift 2 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
if [ -z "${ZEKO_BENCH_BIN:-}" ]; then
  source "$here/scripts/build-env.sh"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target zeko-bench-contabil zeko-bench-ecd --parallel 2 >/dev/null
  ZEKO_BENCH_BIN="$build/bin"
fi
contabil="$ZEKO_BENCH_BIN/zeko-bench-contabil"
ecd="$ZEKO_BENCH_BIN/zeko-bench-ecd"
export QT_QPA_PLATFORM=offscreen
temporaria=""
if [ -z "$pasta" ]; then temporaria="$(mktemp -d)"; pasta="$temporaria"; fi
trap '[ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT

d="$pasta/n$linhas"
mkdir -p "$d"
if [ ! -f "$d/efetivado.db" ]; then
  "$contabil" gera --pasta "$d" --linhas "$linhas" >/dev/null
  cp "$d/zeko.db" "$d/efetivado.tmp"
  for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
    "$contabil" sql-efetiva --mes "2025-$m" | sqlite3 "$d/efetivado.tmp"
  done
  mv "$d/efetivado.tmp" "$d/efetivado.db"
fi
cp "$d/efetivado.db" "$d/ecd.db"

# The entries as the file reads them, dumped by the shell.
selecao="SELECT D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE, D.VALOR, D.CODIGOCENTRO, H.HISTORICO, B.LOTEENCANUAL
FROM LOTEDETALHE D JOIN LOTECONTABIL B ON B.CODIGOEMP = D.CODIGOEMP AND B.CODIGOPLANO = D.CODIGOPLANO AND B.CODIGOLOTE = D.CODIGOLOTE
LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE
WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01' AND D.VALOR <> 0
ORDER BY D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE, H.LINHAHISTORICO;"
ms() { local a b; a=$(date +%s%N); "$@" >/dev/null; b=$(date +%s%N); echo $(((b - a) / 1000000)); }
memoria() { /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1; }

shell_ms=$(ms sqlite3 "$d/ecd.db" "$selecao")
shell_kb=$(memoria sqlite3 "$d/ecd.db" "$selecao")
saida="$(/usr/bin/time -f "pico_kb %M" "$ecd" --banco "$d/ecd.db" --arquivo "$d/ecd.txt" 2>&1)"
echo "$saida"
valor() { echo "$saida" | tr ' ' '\n' | grep -A1 "^$1\$" | tail -1; }

{
  echo "# Accounting book file (book G) of a year"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)."
  echo "$linhas entry lines of 2025, every batch effectuated (bench/contabil's data); one run each."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| the entries' SELECT dumped by the sqlite3 shell | $shell_ms | $shell_kb |"
  echo "| our book G file ($(valor linhas) lines) | $(valor arquivo_ms) | $(valor pico_kb) |"
  echo "| December's trial balance, same process | $(valor balancete_ms) | (same process) |"
} > "$here/bench/results/ecd.md"
cat "$here/bench/results/ecd.md"
