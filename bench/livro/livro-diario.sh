#!/usr/bin/env bash
# The official journal book of a year printed to PDF and registered, beside the
# same SELECT in the sqlite3 shell, in alternating rounds (the first a warm-up),
# with each one's peak memory (ours: its private memory, without the database
# file it maps). Writes bench/results/livro-diario-<lines>.md.
# Usage:
#   bench/livro/livro-diario.sh [--linhas 1000000] [--pasta DIR] [--rodadas 3]
# The options of bench/run.sh do not apply: it runs on its own.
# A folder that already holds the size's data (n<lines>/efetivado.db) is reused
# (the same data as bench/contabil/leitores.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
rodadas=3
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

# Rounds: the shell, then ours (each run starts from an empty register); the
# first round is not counted.
shell=() nosso=() registro=() usuario=() sistema=() r_rodadas=()
for r in $(seq 0 "$rodadas"); do
  sqlite3 "$d/livro.db" "DELETE FROM DIARIO" # the previous round registered its book
  # The two one right after the other, in the opposite order every other round.
  [ $((r % 2)) = 0 ] && s=$(ms sqlite3 "$d/livro.db" "$selecao")
  saida_livro="$(/usr/bin/time -f "pico_kb %M" "$livro" --banco "$d/livro.db" --pdf "$d/livro.pdf" 2>&1)"
  if [ $((r % 2)) = 1 ]; then sqlite3 "$d/livro.db" "DELETE FROM DIARIO"; s=$(ms sqlite3 "$d/livro.db" "$selecao"); fi
  valor() { echo "$saida_livro" | tr ' ' '\n' | grep -A1 "^$1\$" | tail -1; }
  [ -n "$(valor impressao_ms)" ] || { echo "$saida_livro" >&2; exit 1; }
  echo "round $r: shell $s ms, ours $(valor impressao_ms) ms"
  [ "$r" = 0 ] && continue
  shell+=("$s"); nosso+=("$(valor impressao_ms)"); registro+=("$(valor registro_ms)"); r_rodadas+=("$(razao "$(valor impressao_ms)" "$s")")
  usuario+=("$(valor usuario_ms)"); sistema+=("$(valor sistema_ms)")
done
sqlite3 "$d/livro.db" "DELETE FROM DIARIO"
shell_kb=$(memoria sqlite3 "$d/livro.db" "$selecao")
pdf_kb=$(( $(stat -c %s "$d/livro.pdf") / 1024 ))
m_shell=$(mediana "${shell[@]}") m_nosso=$(mediana "${nosso[@]}")
m_usuario=$(mediana "${usuario[@]}") m_sistema=$(mediana "${sistema[@]}")
# The goal is read on the rounds' own ratios: a loaded stretch moves only the rounds it lands on.
r_tempo=$(mediana "${r_rodadas[@]}") r_sistema=$(razao "$m_sistema" "$m_usuario")

{
  echo "# Official journal book of a year, $linhas entry lines"
  echo
  maquina
  echo "$linhas entry lines of 2025, every batch effectuated (bench/contabil's data); $rodadas rounds after a warm-up,"
  echo "the shell and ours alternating; medians in ms (each round: ${shell[*]} / ${nosso[*]})."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| the book's SELECT in the sqlite3 shell | $m_shell | $shell_kb |"
  echo "| our print run to PDF ($(valor paginas) entry pages, $(valor linhas) lines, PDF $pdf_kb KB) | $m_nosso ($(razao "$m_nosso" "$m_shell")x) | $(valor privado_kb) |"
  echo "| our registration (one INSERT ... SELECT and the numbers) | $(mediana "${registro[@]}") | (same process) |"
  echo
  echo "Our peak memory is the process's private memory (heap, stacks, the library's page cache), the"
  echo "figure that must stay flat in the number of lines; its peak resident size, $(valor pico_kb) KB, also counts"
  echo "the database file's pages the print reads through a mapping (the kernel's file cache). The shell's"
  echo "is its resident size (it reads through its own page cache)."
  echo
  echo "The print's processor time (medians): user $m_usuario ms, system $m_sistema ms (system/user $r_sistema;"
  echo "each round: ${usuario[*]} / ${sistema[*]}). Goals: the print at most 3x the SELECT ($r_tempo), system"
  echo "time at most 0.25 of user time ($r_sistema)."
} > "$here/bench/results/livro-diario-$linhas.md"
cat "$here/bench/results/livro-diario-$linhas.md"
# A goal missed fails the baseline.
falhou=0
awk -v r="$r_tempo" 'BEGIN {exit !(r > 3)}' && { echo "the print is ${r_tempo}x its SELECT (goal 3x)" >&2; falhou=1; }
awk -v r="$r_sistema" 'BEGIN {exit !(r > 0.25)}' && { echo "system time is ${r_sistema} of user time (goal 0.25)" >&2; falhou=1; }
exit "$falhou"
