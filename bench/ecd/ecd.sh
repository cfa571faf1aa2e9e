#!/usr/bin/env bash
# The accounting book file (book G) of January to November beside the month's trial balance
# of the same data, the sqlite3 shell's .dump of the tables it reads and the
# shell's SELECT of its entries, in alternating rounds (the first a warm-up),
# with peak memory, and the checks made before the book, on the months closed.
# Writes bench/results/ecd.md. Usage:
#   bench/ecd/ecd.sh [--linhas 1000000] [--pasta DIR] [--rodadas 3]
# A folder that already holds the size's data (n<lines>/efetivado.db) is reused
# (the same data as bench/livro/livro-diario.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
rodadas=3
le_linhas_pasta "$@"
constroi_bench zeko-bench-contabil zeko-bench-ecd
ecd="$ZEKO_BENCH_BIN/zeko-bench-ecd"
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho

d="$pasta/n$linhas"
dados_efetivados "$d"
cp "$d/efetivado.db" "$d/ecd.db"
# The book stands on closed months, as the program keeps them (a month is
# effectuated only once the month before is closed): closing January
# rebuilds every month after it from the effectuated lines.
"$ZEKO_BENCH_BIN/zeko-bench-contabil" fecha --banco "$d/ecd.db" --mes 2025-01 >/dev/null

# The entries as the file reads them (the lines alone, the period's effectuated
# batches, their histories), written by the shell to nowhere; and the shell's
# .dump of every table the file reads.
lotes="FROM LOTECONTABIL B WHERE B.CODIGOEMP = '01' AND B.CODIGOPLANO = '001' AND B.PROCESSADO = 'S' AND
EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO AND
D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL AND D.DATALANCAMENTO >= '2025-01-01' AND
D.DATALANCAMENTO < '2025-12-01' AND D.VALOR <> 0)"
selecao="SELECT D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE, D.VALOR, D.CODIGOCENTRO
FROM LOTEDETALHE D WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01'
AND D.DATALANCAMENTO < '2025-12-01' AND D.VALOR <> 0
ORDER BY D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE;
SELECT B.CODIGOLOTE, B.LOTEENCANUAL $lotes;
SELECT H.CODIGOLOTE, H.LINHALOTE, H.HISTORICO FROM LOTEHISTORICO H WHERE H.CODIGOEMP = '01' AND
H.CODIGOPLANO = '001' AND H.CODIGOLOTE IN (SELECT B.CODIGOLOTE $lotes)
ORDER BY H.CODIGOLOTE, H.LINHALOTE, H.LINHAHISTORICO;"
despejo=".dump LOTEDETALHE LOTECONTABIL LOTEHISTORICO SALDOCONTABIL PLANODETALHE"

# Rounds: the dump, the SELECT, ours; the first round is not counted.
valor() { echo "$saida" | tr ' ' '\n' | grep -A1 "^$1\$" | tail -1; }
dumps=() selects=() nossos=() conferencias=() preconfs=() sondagens=() razoes=()
for r in $(seq 0 "$rodadas"); do
  rm -f "$d/dump.sql"
  t_dump=$(ms sqlite3 "$d/ecd.db" ".once $d/dump.sql" "$despejo")
  [ -s "$d/dump.sql" ] || { echo "the shell's dump wrote nothing" >&2; exit 1; }
  rm -f "$d/dump.sql"
  t_select=$(ms sqlite3 "$d/ecd.db" "$selecao")
  saida="$(/usr/bin/time -f "pico_kb %M" "$ecd" --banco "$d/ecd.db" --arquivo "$d/ecd.txt" 2>&1)"
  [ -n "$(valor arquivo_ms)" ] || { echo "$saida" >&2; exit 1; }
  echo "round $r: dump $t_dump ms, select $t_select ms, ours $(valor arquivo_ms) ms"
  [ "$r" = 0 ] && continue
  dumps+=("$t_dump"); selects+=("$t_select"); nossos+=("$(valor arquivo_ms)"); conferencias+=("$(valor conferencia_ms)")
  preconfs+=("$(valor preconferencia_ms)"); sondagens+=("$(valor sondagem_ms)")
  # The book over the book without the check, both of the same round.
  razoes+=("$(razao "$(valor arquivo_ms)" "$(($(valor arquivo_ms) - $(valor conferencia_ms)))")")
done
shell_kb=$(memoria sqlite3 "$d/ecd.db" "$selecao")
m_dump=$(mediana "${dumps[@]}") m_select=$(mediana "${selects[@]}") m_nosso=$(mediana "${nossos[@]}")
m_conf=$(mediana "${conferencias[@]}") m_razao=$(mediana "${razoes[@]}")
m_preconf=$(mediana "${preconfs[@]}") m_sondagem=$(mediana "${sondagens[@]}")

{
  echo "# Accounting book file (book G) of January to November"
  echo
  maquina
  echo "$linhas entry lines of 2025 (the book takes January to November: a year's book without an annual closing is refused), every batch effectuated (bench/contabil's data) and the months closed; $rodadas rounds after a warm-up,"
  echo "the dump, the SELECT and ours alternating; medians in ms (each round: ${dumps[*]} / ${selects[*]} / ${nossos[*]})."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| the sqlite3 shell's .dump of the tables the file reads (entries, batches, histories, balances, chart) | $m_dump | |"
  echo "| the entries' three SELECTs in the sqlite3 shell (lines, batches, histories) | $m_select | $shell_kb |"
  echo "| our book G file ($(valor linhas) lines) | $m_nosso ($(razao "$m_nosso" "$m_dump")x the dump) | $(valor pico_kb) |"
  echo "| of which the layout's check, measured alone over the written file | $m_conf ($(razao "$m_nosso" "$((m_nosso - m_conf))")x the book without it; paired in each round ${razoes[*]}, median ${m_razao}x; goal: at most 1.3x) | (same process) |"
  echo "| December's trial balance, same process | $(valor balancete_ms) | (same process) |"
  echo "| the checks before the book (\`FaltasEcd\`, the run's; goal: at most 50 ms) | $m_preconf | (same process) |"
  echo "| of which whether the period has a line a book carries (the final date's Enter too) | $m_sondagem | (same process) |"
} > "$here/bench/results/ecd.md"
rm -f "$d/ecd.txt" "$d/ecd.db"
cat "$here/bench/results/ecd.md"
