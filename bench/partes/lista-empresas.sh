#!/usr/bin/env bash
# Every party listed in the party query and the party picker at 10,000 and at
# 100,000 parties (zeko-bench-lista-empresas, a process per size), and the peak
# memory of each: the list reads what it shows, so the peak must not grow with
# the parties (at most 10% above the small size's). Writes
# bench/results/lista-empresas.md; exits 1 when a goal is missed.
#   bench/partes/lista-empresas.sh [--rodadas 5] [--pasta DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=0
pasta=""
rodadas=5
le_linhas_pasta "$@"
constroi_bench zeko-bench-lista-empresas
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho

falhou=0
declare -A pico
linhas_tabela=() inteiras=()
for n in 10000 100000; do
  saida="$("$ZEKO_BENCH_BIN/zeko-bench-lista-empresas" --partes "$n" --rodadas "$rodadas" --pasta "$pasta")" || falhou=1
  echo "$saida"
  pico[$n]=$(echo "$saida" | sed -n 's/^peak memory \([0-9]*\) KB$/\1/p')
  while IFS= read -r l; do linhas_tabela+=("$l ${pico[$n]} |"); done < <(echo "$saida" | grep '^| ')
  while IFS= read -r l; do inteiras+=("- $l"); done < <(echo "$saida" | grep '^whole list')
done
[ -n "${pico[10000]}" ] && [ -n "${pico[100000]}" ] || { echo "no peak memory" >&2; exit 1; }
crescimento=$(razao "${pico[100000]}" "${pico[10000]}")
{
  echo "# Every party listed in the party query and picker"
  echo
  maquina
  echo "From the click on \"&Consultar\" / \"&Processar\" until the grid is painted, offscreen; the bare figure"
  echo "is the same statement on the bare database, every row read. $rodadas rounds after a warm-up, ours and"
  echo "the bare statement alternating; medians in ms. Peak memory of the whole process (both windows)."
  echo
  echo "| list | ours (ms) | bare statement (ms) | ratio | peak memory (KB) |"
  echo "|---|---|---|---|---|"
  printf '%s\n' "${linhas_tabela[@]}"
  echo
  echo "Peak at 100,000 parties / peak at 10,000: $crescimento (goal: at most 1.10)."
  echo
  echo "For scale, every row read into the grid (what a sort of the whole list asks; not a goal):"
  printf '%s\n' "${inteiras[@]}"
} > "$here/bench/results/lista-empresas.md"
cat "$here/bench/results/lista-empresas.md"
awk -v r="$crescimento" 'BEGIN {exit !(r > 1.10)}' && { echo "peak memory grows with the parties ($crescimento)" >&2; falhou=1; }
exit "$falhou"
