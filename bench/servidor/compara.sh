#!/usr/bin/env bash
# The effectuation of a month and the trial balance on a throw-away PostgreSQL
# server through ODBC, beside the same work in psql on the same data, at each
# size asked for. Rounds alternate after a warm-up (ours, then psql's, each on a
# fresh copy of the database where it writes); medians in ms. A run that fails,
# ours or psql's, stops the bench with exit 1: a failed baseline is no figure.
# Writes bench/results/servidor.md (what follows its line "## Análise" is kept) and
# exits 1 when a ratio misses its goal.
# Usage:
#   bench/servidor/compara.sh [--linhas 100000,1000000] [--rodadas 5] [--pasta DIR] [--binarios DIR]
# --pasta: a folder that already holds a size's data (DIR/nN/zeko.db, efetivado.db) reuses it.
# --binarios: the folder of programs already built (nothing is built then).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas="100000,1000000"
rodadas=5
pasta=""
bin=""
source "$here/bench/comum/dados.sh"
source "$here/bench/servidor/servidor.sh"
prepara zeko-bench-servidor "$@"

IFS=',' read -ra tamanhos <<<"$linhas"
tabelas=()
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  echo "== $n linhas em $d"
  ZEKO_BENCH_BIN="$bin" linhas="$n" dados_efetivados "$d"
  [ -f "$d/zeko.db" ] || "$bin/zeko-bench-contabil" gera --pasta "$d" --linhas "$n" >/dev/null
  base="zb_base_$n"
  efetivado="zb_efetivado_$n"
  carrega "$d/zeko.db" "$base"
  carrega "$d/efetivado.db" "$efetivado"
  "$bin/zeko-bench-servidor" sql-efetiva --mes 2025-01 >"$d/efetiva.sql"
  # The trial balance's own statements as our code runs them (values written in).
  {
    echo "SET search_path TO \"\$user\", public, oracle, pg_catalog;"
    "$bin/zeko-bench-contabil" sql-balancete --banco "$d/efetivado.db" --mes 2025-03
  } >"$d/balancete.sql"
  chmod o+r "$d" "$d"/*.sql
  lotes=$(sqlite3 "$d/zeko.db" "SELECT COUNT(DISTINCT CODIGOLOTE) FROM LOTEDETALHE WHERE DATALANCAMENTO < '2025-02-01'")

  # Both sides work and leave the same balances before anything is timed.
  nosso_="${conexao}DATABASE=zb_nosso;"
  refaz zb_nosso "$base"; mede "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes 2025-01 >/dev/null
  refaz zb_psql "$base"; mede "$psqlt" -d zb_psql -f "$d/efetiva.sql" >/dev/null
  resumo_="$(resumo zb_nosso)"
  if [ "$resumo_" != "$(resumo zb_psql)" ]; then
    echo "a efetivação nossa e a do psql deixaram saldos diferentes ($n linhas)" >&2
    exit 1
  fi
  mede "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03 >/dev/null
  mede "$psqlt" -d "$efetivado" -f "$d/balancete.sql" >/dev/null

  abre=(); um=(); ef=(); efp=(); ba=(); bap=()
  for r in $(seq 0 "$rodadas"); do
    a=$(mede "$bin/zeko-bench-servidor" abre --conexao "${conexao}DATABASE=$efetivado;")
    b=$(mede "$psqlt" -d "$efetivado" -c 'SELECT 1')
    refaz zb_nosso "$base"
    e=$(mede "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes 2025-01)
    refaz zb_psql "$base"
    f=$(mede "$psqlt" -d zb_psql -f "$d/efetiva.sql")
    g=$(mede "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03)
    h=$(mede "$psqlt" -d "$efetivado" -f "$d/balancete.sql")
    echo "   rodada $r: abre $a/$b efetiva $e/$f balancete $g/$h"
    [ "$r" = 0 ] && continue
    abre+=("$a"); um+=("$b"); ef+=("$e"); efp+=("$f"); ba+=("$g"); bap+=("$h")
  done
  # The effectuation's goal: 3x at 100,000 lines, 5x from 1,000,000 (its cost is per batch, the script's is not).
  meta_efetivacao="≤ 3x"
  [ "$n" -ge 1000000 ] && meta_efetivacao="≤ 5x"
  tabelas+=("$(
    echo
    echo "### $n linhas ($lotes lotes em janeiro)"
    echo
    echo "| medida | nosso, ODBC (ms) | psql (ms) | nosso / psql | meta | atingida |"
    echo "|---|---|---|---|---|---|"
    linha "iniciar e abrir o banco" "$(mediana "${abre[@]}")" "$(mediana "${um[@]}")" "—"
    linha "efetivação de janeiro (psql: um script)" "$(mediana "${ef[@]}")" "$(mediana "${efp[@]}")" "$meta_efetivacao"
    linha "balancete de março (psql: as mesmas instruções)" "$(mediana "${ba[@]}")" "$(mediana "${bap[@]}")" "≤ 1.3x"
    echo
    echo "Balances and batch states after January's effectuation (md5), the same on both sides: \`$resumo_\`."
  )")
  apaga_bancos "$base" "$efetivado" zb_nosso zb_psql
done

{
  echo "# Accounting core on the server (PostgreSQL $("$pg/postgres" --version | awk '{print $3}') + orafce, ODBC), beside psql"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M') UTC."
  echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) (shared with other builds: compare ratios)."
  echo "Each figure is a whole process (start, connect, work, exit), the median of $rodadas rounds after a"
  echo "warm-up, ours and psql's alternating in each round, every effectuation on a fresh copy of the open"
  echo "database. The server is the tests' throw-away cluster (fsync off) on the same machine; ours and psql"
  echo "both reach it over TCP at 127.0.0.1 as the same user with its password. Before the rounds both"
  echo "effectuations ran once and left the same balances and batch states."
  for t in "${tabelas[@]}"; do echo "$t"; done
} | escreve_resultado "$here/bench/results/servidor.md"
