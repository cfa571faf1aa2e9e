#!/usr/bin/env bash
# The query readers against the bare database, in one process per size: first
# page and whole result of the ledger and of a month's journal, the trial
# balance, rounds alternating after a warm-up (medians), and each reader's peak
# memory in a process of its own. Writes bench/results/leitores.md. Usage:
#   bench/contabil/leitores.sh [--linhas 100000,1000000] [--rodadas 7] [--pasta DIR] [--binario PROG]
# A folder that already holds a size's data (n<lines>/efetivado.db) is reused.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas="100000,1000000"
rodadas=7
pasta=""
binario=""
while [ $# -gt 0 ]; do
  case "$1" in
    --linhas) linhas="$2"; shift 2 ;;
    --rodadas) rodadas="$2"; shift 2 ;;
    --pasta) pasta="$2"; shift 2 ;;
    --binario) binario="$2"; shift 2 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
if [ -z "$binario" ]; then
  source "$here/scripts/build-env.sh"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target zeko-bench-contabil --parallel 2 >/dev/null
  binario="$build/bin/zeko-bench-contabil"
fi
export QT_QPA_PLATFORM=offscreen
temporaria=""
if [ -z "$pasta" ]; then temporaria="$(mktemp -d)"; pasta="$temporaria"; fi
trap '[ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT
# Peak memory in KB; a run that fails fails the script (each taken into a
# variable of its own, where `set -e` sees it).
memoria() {
  local saida
  saida=$(/usr/bin/time -f "%M" "$@" 2>&1 >/dev/null) || { echo "falhou: $* $saida" >&2; return 1; }
  echo "$saida" | tail -1
}

saida="$here/bench/results/leitores.md"
{
  echo "# Query readers against the bare database"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)."
  echo "One process per size; each figure the median of $rodadas rounds after a warm-up, ours and the bare"
  echo "database alternating in every round. Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)."
} >"$saida"
memorias=()
IFS=',' read -ra tamanhos <<<"$linhas"
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  mkdir -p "$d"
  if [ ! -f "$d/efetivado.db" ]; then
    "$binario" gera --pasta "$d" --linhas "$n"
    cp "$d/zeko.db" "$d/efetivado.tmp"
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
      "$binario" sql-efetiva --mes "2025-$m" | sqlite3 "$d/efetivado.tmp"
    done
    mv "$d/efetivado.tmp" "$d/efetivado.db"
  fi
  conta="$(sqlite3 "$d/efetivado.db" "SELECT CODIGOCONTA FROM LOTEDETALHE GROUP BY CODIGOCONTA ORDER BY COUNT(*) DESC LIMIT 1")"
  {
    echo
    echo "## $n entry lines (ledger of account $conta, journal of March)"
    echo
    "$binario" leitores --banco "$d/efetivado.db" --conta "$conta" --mes 2025-03 --rodadas "$rodadas"
  } >>"$saida"
  linha="| $n |"
  for medida in "razao --conta $conta" diario "balancete --mes 2025-03" "janela-razao --conta $conta" janela-diario \
    "janela-razao --conta $conta --inteira sim" "janela-razao --conta $conta --imprime sim" \
    "janela-razao --conta $conta --exporta $d/razao.txt" "janela-diario --imprime sim" \
    "janela-diario --exporta $d/diario.txt" abre; do
    read -ra args <<<"$medida"
    kb=$(memoria "$binario" "${args[0]}" --banco "$d/efetivado.db" "${args[@]:1}")
    linha+=" $kb |"
  done
  memorias+=("$linha")
  rm -f "$d/razao.txt" "$d/diario.txt"
done
{
  echo
  echo "## Peak memory (kB), one process each"
  echo
  echo "Ledger of the account over the year and journal of the whole year, read page by page; trial"
  echo "balance of March; the ledger and the year's journal in their windows, first screen painted"
  echo "(the grid holds what it shows); the ledger's window with every row read into the grid (as a"
  echo "user scrolling to the end asks); the ledger's and the year's journal's windows printed (lines"
  echo "drawn nowhere) and exported to a file from their first screen; and the process that only opens"
  echo "the database."
  echo
  echo "| linhas | razão | diário do ano | balancete | janela do razão | janela do diário do ano | janela do razão, todas as linhas | razão impresso | razão exportado | diário impresso | diário exportado | só abrir |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
  printf '%s\n' "${memorias[@]}"
} >>"$saida"
echo "-> $saida"
