#!/usr/bin/env bash
# The official journal book of a year printed to PDF and registered, beside the
# same SELECT in the sqlite3 shell, with each one's peak memory. Writes
# bench/results/livro-diario.md. Usage:
#   bench/livro/livro-diario.sh [--linhas 1000000] [--pasta DIR]
# The options of bench/run.sh do not apply: it runs on its own.
# A folder that already holds the size's data (n<lines>/efetivado.db) is reused
# (the same data as bench/contabil/leitores.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
le_linhas_pasta "$@"
# ZEKO_BENCH_BIN: a folder that already holds both programs (no build).
constroi_bench zeko-bench-contabil zeko-bench-livro-diario
livro="$ZEKO_BENCH_BIN/zeko-bench-livro-diario"
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho

d="$pasta/n$linhas"
dados_efetivados "$d"
cp "$d/efetivado.db" "$d/livro.db"

# The book's selection, as the shell runs it (rows written to nowhere).
selecao="SELECT D.DATALANCAMENTO, D.CODIGOCONTA, D.NUMERODOCUMENTO, H.HISTORICO, D.VALOR, D.CODIGOLOTE, D.LINHALOTE, D.CODIGOPLANO, D.SINAL
FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE
WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01'
AND NOT EXISTS (SELECT 1 FROM DIARIO R WHERE R.CODIGOEMP = D.CODIGOEMP AND R.CODIGOPLANO = D.CODIGOPLANO AND R.CODIGOLOTE = D.CODIGOLOTE AND R.LINHALOTE = D.LINHALOTE)
AND EXISTS (SELECT 1 FROM LOTECONTABIL L WHERE L.CODIGOEMP = D.CODIGOEMP AND L.CODIGOPLANO = D.CODIGOPLANO AND L.CODIGOLOTE = D.CODIGOLOTE AND L.PROCESSADO = 'S')
ORDER BY D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO;"

shell_ms=$(ms sqlite3 "$d/livro.db" "$selecao")
shell_kb=$(memoria sqlite3 "$d/livro.db" "$selecao")
saida_livro="$(/usr/bin/time -f "pico_kb %M" "$livro" --banco "$d/livro.db" --pdf "$d/livro.pdf" 2>&1)"
echo "$saida_livro"
pdf_kb=$(( $(stat -c %s "$d/livro.pdf") / 1024 ))
valor() { echo "$saida_livro" | tr ' ' '\n' | grep -A1 "^$1\$" | tail -1; }

{
  echo "# Official journal book of a year"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)."
  echo "$linhas entry lines of 2025, every batch effectuated (bench/contabil's data); one run each."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| the book's SELECT in the sqlite3 shell | $shell_ms | $shell_kb |"
  echo "| our print run to PDF ($(valor paginas) entry pages, $(valor linhas) lines, PDF $pdf_kb KB) | $(valor impressao_ms) | $(valor pico_kb) |"
  echo "| our registration (one INSERT ... SELECT and the numbers) | $(valor registro_ms) | (same process) |"
} > "$here/bench/results/livro-diario.md"
cat "$here/bench/results/livro-diario.md"
