#!/usr/bin/env bash
# The month's trial balance on a throw-away PostgreSQL server through ODBC,
# beside psql running the same statements on the same data, at each size asked
# for; also the bare start (start the program and open the database, psql's
# "SELECT 1"), which every run of ours carries. Rounds alternate after a warm-up;
# medians in ms. Before the rounds the trial balance read on the server is
# written out whole and must equal the embedded database's of the same data: its
# digest goes in the table. A run that fails stops the bench with exit 1.
# Writes bench/results/servidor-balancete.md (what follows its line "## Análise"
# is kept) and exits 1 when the trial balance misses ≤ 1.3x psql.
# Usage:
#   bench/servidor/balancete.sh [--linhas 100000,1000000] [--rodadas 7] [--pasta DIR] [--binarios DIR]
# --pasta: a folder that already holds a size's data (DIR/nN/efetivado.db) reuses it.
# --binarios: the folder of programs already built (nothing is built then).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas="100000,1000000"
rodadas=7
pasta=""
bin=""
source "$here/bench/comum/dados.sh"
source "$here/bench/servidor/servidor.sh"
prepara zeko-bench-balancete "$@"
carga_inicio="$(cut -d' ' -f1-3 /proc/loadavg)"

IFS=',' read -ra tamanhos <<<"$linhas"
tabelas=()
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  echo "== $n linhas em $d"
  ZEKO_BENCH_BIN="$bin" linhas="$n" dados_efetivados "$d"
  banco="zb_balancete_$n"
  carrega "$d/efetivado.db" "$banco"
  nosso=(balancete --conexao "${conexao}DATABASE=$banco;" --mes 2025-03)
  # The trial balance's own statements as our code runs them (values written in).
  {
    echo "SET search_path TO \"\$user\", public, oracle, pg_catalog;"
    "$bin/zeko-bench-contabil" sql-balancete --banco "$d/efetivado.db" --mes 2025-03
  } >"$d/balancete.sql"
  chmod o+r "$d" "$d"/*.sql

  # The server's trial balance, every line whole, is the embedded database's.
  "$bin/zeko-bench-servidor" "${nosso[@]}" --despeja "$d/balancete-servidor.txt"
  "$bin/zeko-bench-contabil" balancete --banco "$d/efetivado.db" --mes 2025-03 --despeja "$d/balancete-embutido.txt"
  if ! cmp -s "$d/balancete-servidor.txt" "$d/balancete-embutido.txt"; then
    echo "o balancete do servidor difere do banco embutido ($n linhas)" >&2
    diff "$d/balancete-servidor.txt" "$d/balancete-embutido.txt" | head -20 >&2
    exit 1
  fi
  resumo_saida="$(md5sum <"$d/balancete-servidor.txt" | cut -c1-32), $(wc -l <"$d/balancete-servidor.txt") linhas"
  mede "$bin/zeko-bench-servidor" "${nosso[@]}" >/dev/null
  mede "$psqlt" -d "$banco" -f "$d/balancete.sql" >/dev/null

  # Each pair runs back to back, ours first in even rounds and second in odd ones; the
  # ratio judged is the median of the rounds' own ratios.
  abre=(); ba=(); aberto=(); lido=()
  for r in $(seq 0 "$rodadas"); do
    if [ $((r % 2)) = 0 ]; then
      a=$(mede "$bin/zeko-bench-servidor" abre --conexao "${conexao}DATABASE=$banco;")
      b=$(mede "$psqlt" -d "$banco" -c 'SELECT 1')
      g=$(mede "$bin/zeko-bench-servidor" "${nosso[@]}"); dentro="$(cat "$d/saida.txt")"
      h=$(mede "$psqlt" -d "$banco" -f "$d/balancete.sql")
    else
      b=$(mede "$psqlt" -d "$banco" -c 'SELECT 1')
      a=$(mede "$bin/zeko-bench-servidor" abre --conexao "${conexao}DATABASE=$banco;")
      h=$(mede "$psqlt" -d "$banco" -f "$d/balancete.sql")
      g=$(mede "$bin/zeko-bench-servidor" "${nosso[@]}"); dentro="$(cat "$d/saida.txt")"
    fi
    # Our run's own account of its open and its read ("opened in X ms, read in Y ms").
    o=$(sed -n 's/^opened in \([0-9.]*\) ms, read in \([0-9.]*\) ms$/\1/p' <<<"$dentro")
    l=$(sed -n 's/^opened in \([0-9.]*\) ms, read in \([0-9.]*\) ms$/\2/p' <<<"$dentro")
    echo "   rodada $r: abre $a/$b balancete $g/$h (dentro: abrir $o, ler $l)"
    [ "$r" = 0 ] && continue
    abre+=("$a/$b"); ba+=("$g/$h"); aberto+=("$o"); lido+=("$l")
  done
  tabelas+=("$(
    echo
    echo "### $n linhas"
    echo
    echo "Saída (cada linha do balancete, igual à do banco embutido): md5 $resumo_saida."
    echo
    echo "| medida | nosso, ODBC (ms) | psql (ms) | nosso / psql (mediana das rodadas) | meta | atingida |"
    echo "|---|---|---|---|---|---|"
    linha_rodadas "iniciar e abrir o banco (psql: SELECT 1)" "—" "${abre[@]}"
    linha_rodadas "balancete de março (psql: as mesmas instruções)" "≤ 1.3x" "${ba[@]}"
    echo
    echo "Inside our trial balance's process (medians, ms): the open $(mediana "${aberto[@]}"), the read and roll-up $(mediana "${lido[@]}")."
  )")
  apaga_bancos "$banco"
done

{
  echo "# Trial balance on the server (PostgreSQL $("$pg/postgres" --version | awk '{print $3}') + orafce, ODBC), beside psql"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M') UTC."
  echo "Load average at the start: $carga_inicio; at the end: $(cut -d' ' -f1-3 /proc/loadavg)."
  echo "Each figure is a whole process (start, connect, work, exit), the median of $rodadas rounds after a"
  echo "warm-up; in each round ours and psql's run back to back (ours first in even rounds, second in odd"
  echo "ones) and the ratio judged is the median of the rounds' own ratios. The server is the tests' throw-away cluster"
  echo "(fsync off) on the same machine; ours and psql both reach it over TCP at 127.0.0.1 as the same user"
  echo "with its password. psql runs the statements our code runs, with their values written in, and"
  echo "prints their rows; ours reads them and rolls the synthetic accounts up."
  for t in "${tabelas[@]}"; do echo "$t"; done
} | escreve_resultado "$here/bench/results/servidor-balancete.md"
