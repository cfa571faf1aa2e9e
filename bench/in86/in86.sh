#!/usr/bin/env bash
# The IN86 accounting files of a year (staging, the four files and their
# listings) beside the sqlite3 shell's export of the same entry lines with their
# history, each with its peak memory. Writes bench/results/in86.md. Usage:
#   bench/in86/in86.sh [--linhas 1000000] [--pasta DIR]
# A folder that already holds the size's data (n<lines>/zeko.db) is reused.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
le_linhas_pasta "$@"
constroi_bench zeko-bench-contabil zeko-bench-in86
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho

d="$pasta/n$linhas"
mkdir -p "$d"
[ -f "$d/zeko.db" ] || "$ZEKO_BENCH_BIN/zeko-bench-contabil" gera --pasta "$d" --linhas "$linhas" >/dev/null
mkdir -p "$d/shell" "$d/in86"
cp "$d/zeko.db" "$d/in86.db"

# The shell's export: the year's entry lines with their history, in file order.
exporta=".once $d/shell/lanc.txt
SELECT D.DATALANCAMENTO, D.CODIGOCONTA, D.APLICACAO, D.VALOR, D.SINAL, D.CODIGOLOTE, D.LINHALOTE, H.HISTORICO
FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE
WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01' AND D.VALOR <> 0
ORDER BY D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO;"
shell_ms=$(ms sqlite3 "$d/zeko.db" "$exporta")
shell_kb=$(/usr/bin/time -f "%M" sqlite3 "$d/zeko.db" "$exporta" 2>&1 >/dev/null | tail -1 || true)
saida="$(/usr/bin/time -f "pico_kb %M" "$ZEKO_BENCH_BIN/zeko-bench-in86" --banco "$d/in86.db" --saida "$d/in86/arq.txt" 2>&1)"
echo "$saida"
valor() { echo "$saida" | tr ' ' '\n' | grep -A1 "^$1\$" | tail -1; }
total=$(($(valor preparo_ms) + $(valor montagem_ms) + $(valor gravacao_ms)))
{
  echo "# IN86 accounting files of a year"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)."
  echo "$linhas entry lines of 2025 (bench/contabil's data); one run each."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| the sqlite3 shell's export of the entry lines with history | $shell_ms | $shell_kb |"
  echo "| our staging (one transaction: $(valor lancamentos) entries, $(valor saldos) balances, $(valor contas) accounts) | $(valor preparo_ms) | $(valor pico_kb) |"
  echo "| our four files built in working files (Lanc $(valor Lanc) records) | $(valor montagem_ms) | (same process) |"
  echo "| our final files and listings written | $(valor gravacao_ms) | (same process) |"
  echo "| ours in all, and its ratio to the shell | $total ($(python3 -c "print(f'{$total/max($shell_ms,1):.1f}x')")) | |"
} > "$here/bench/results/in86.md"
cat "$here/bench/results/in86.md"
