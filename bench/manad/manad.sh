#!/usr/bin/env bash
# The MANAD file of 2025 (staging, the file, the program's check) on bench/contabil's
# effectuated data with its months closed, in rounds after a warm-up, each on its own copy of the database:
# the file written without the check, with it (fed the bytes as they are written),
# and the check alone over the written file, all in one process, with its peak
# memory. With ZEKO_BENCH_ANTES naming the folder of an earlier build's
# zeko-bench-manad (its check reading the written file back), each round runs that
# one too, the two alternating. Writes bench/results/manad.md. Usage:
#   bench/manad/manad.sh [--linhas 1000000] [--pasta DIR] [--rodadas 3]
# Beside a load: bench/carga.sh -- bench/manad/manad.sh ...
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
rodadas=3
le_linhas_pasta "$@"
constroi_bench zeko-bench-contabil zeko-bench-manad
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho
d="$pasta/n$linhas"
dados_efetivados "$d"
dados_fechados "$d"
antes="${ZEKO_BENCH_ANTES:-}"

valor() { echo "$1" | tr ' ' '\n' | grep -A1 "^$2\$" | tail -1; }
roda() {
  cp "$d/fechado.db" "$d/manad.db"
  local s
  s="$(/usr/bin/time -f "pico_kb %M" "$1/zeko-bench-manad" --banco "$d/manad.db" --arquivo "$d/manad.txt" 2>&1)"
  rm -f "$d/manad.db" "$d/manad.txt"
  [ -n "$(valor "$s" gravacao_ms)" ] || { echo "$s" >&2; return 1; }
  echo "$s"
}
com=() sem=() conf=() mont=() picos=() ant=() antpicos=()
for r in $(seq 0 "$rodadas"); do
  if [ -n "$antes" ]; then a="$(roda "$antes")"; fi
  n="$(roda "$ZEKO_BENCH_BIN")"
  echo "round $r: ours $(echo "$n" | tr '\n' ' ')${antes:+ / before $(echo "$a" | tr '\n' ' ')}"
  [ "$r" = 0 ] && continue
  com+=("$(valor "$n" gravacao_ms)"); sem+=("$(valor "$n" sem_conferencia_ms)"); conf+=("$(valor "$n" conferencia_ms)")
  mont+=("$(valor "$n" montagem_ms)"); picos+=("$(valor "$n" pico_kb)"); lin="$(valor "$n" linhas)"
  if [ -n "$antes" ]; then ant+=("$(valor "$a" gravacao_ms)"); antpicos+=("$(valor "$a" pico_kb)"); fi
done
m_com=$(mediana "${com[@]}") m_sem=$(mediana "${sem[@]}") m_conf=$(mediana "${conf[@]}")
{
  echo "# MANAD file of 2025"
  echo
  maquina
  echo "$linhas entry lines of 2025, every month effectuated and the months closed from January (bench/contabil's data), $lin lines in the file;"
  echo "$rodadas rounds after a warm-up, medians in ms (each round: with the check ${com[*]} / without ${sem[*]} / the check alone ${conf[*]})."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| staging and building the file | $(mediana "${mont[@]}") | $(mediana "${picos[@]}") |"
  echo "| writing it without the check | $m_sem | (same process) |"
  echo "| writing it with the check, fed as it is written | $m_com ($(razao "$m_com" "$m_sem")x without it) | (same process) |"
  echo "| the check alone over the written file | $m_conf | (same process) |"
  if [ -n "$antes" ]; then
    echo "| the earlier build's writing with its check (the file read back), alternating | $(mediana "${ant[@]}") ($(razao "$(mediana "${ant[@]}")" "$m_com")x ours; rounds ${ant[*]}) | $(mediana "${antpicos[@]}") |"
  fi
} > "$here/bench/results/manad.md"
cat "$here/bench/results/manad.md"
