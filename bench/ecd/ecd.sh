#!/usr/bin/env bash
# The accounting book file (book G) of a year beside the month's trial balance
# of the same data and a sqlite3 shell dump of the rows it reads, with each
# one's peak memory. Writes bench/results/ecd.md. Usage:
#   bench/ecd/ecd.sh [--linhas 1000000] [--pasta DIR]
# A folder that already holds the size's data (n<lines>/efetivado.db) is reused
# (the same data as bench/livro/livro-diario.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
le_linhas_pasta "$@"
constroi_bench zeko-bench-contabil zeko-bench-ecd
ecd="$ZEKO_BENCH_BIN/zeko-bench-ecd"
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho

d="$pasta/n$linhas"
dados_efetivados "$d"
cp "$d/efetivado.db" "$d/ecd.db"

# The entries as the file reads them, dumped by the shell.
selecao="SELECT D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE, D.VALOR, D.CODIGOCENTRO, H.HISTORICO, B.LOTEENCANUAL
FROM LOTEDETALHE D JOIN LOTECONTABIL B ON B.CODIGOEMP = D.CODIGOEMP AND B.CODIGOPLANO = D.CODIGOPLANO AND B.CODIGOLOTE = D.CODIGOLOTE
LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE
WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01' AND D.VALOR <> 0
ORDER BY D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE, H.LINHAHISTORICO;"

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
