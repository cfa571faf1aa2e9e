#!/usr/bin/env bash
# The effectuation of a month and the trial balance on a throw-away PostgreSQL
# server through ODBC, beside the same work in psql on the same data, at each
# size asked for. The effectuation has two psql figures: the whole month as one
# script (one transaction), and its floor, the month batch by batch in one
# transaction a batch as ours posts it (the header's mark, the grouped balance
# upsert, the all-zero sweep). Rounds alternate after a warm-up (ours, then psql's, each on a
# fresh copy of the database where it writes); medians in ms. A run that fails,
# ours or psql's, stops the bench with exit 1: a failed baseline is no figure.
# Writes bench/results/servidor.md (what follows its line "## Análise" is kept) and
# exits 1 when a ratio misses its goal.
# --bases names the open databases whose month is effectuated (default janeiro):
#   janeiro        the open year, January effectuated (the month before empty)
#   ano-fevereiro  January effectuated, February to December open: February
#                  effectuated, the month before full and the year open ahead
#   mes-fevereiro  January effectuated, only February open
#   antigos-fevereiro  mes-fevereiro and 5,000 open batches of two months kept
#                  from past years (plan 002, bench/comum/calendario.sh)
# (the bases of bench/contabil/mes-anterior.sh); the trial balance goes with janeiro.
# Every base's headers must carry their lines' dates (confere_datas), as the
# programs leave them.
# Usage:
#   bench/servidor/compara.sh [--linhas 100000,1000000] [--rodadas 5] [--pasta DIR] [--binarios DIR]
#                             [--bases janeiro,ano-fevereiro,mes-fevereiro]
# --pasta: a folder that already holds a size's data (DIR/nN/zeko.db, efetivado.db) reuses it.
# --binarios: the folder of programs already built (nothing is built then).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas="100000,1000000"
rodadas=5
pasta=""
bin=""
bases="janeiro"
source "$here/bench/comum/dados.sh"
source "$here/bench/servidor/servidor.sh"
source "$here/bench/comum/calendario.sh"
carga_inicio="$(cut -d' ' -f1-3 /proc/loadavg)"
prepara zeko-bench-servidor "$@"

IFS=',' read -ra tamanhos <<<"$linhas"
tabelas=()
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  echo "== $n linhas em $d"
  ZEKO_BENCH_BIN="$bin" linhas="$n" dados_efetivados "$d"
  [ -f "$d/zeko.db" ] || "$bin/zeko-bench-contabil" gera --pasta "$d" --linhas "$n" >/dev/null
  efetivado="zb_efetivado_$n"
  carrega "$d/efetivado.db" "$efetivado"
  IFS=',' read -ra nomes <<<"$bases"
  for nome in "${nomes[@]}"; do
    base="zb_base_$n"
    case "$nome" in
      # The open year with its accounting calendar, as the embedded bench has it.
      janeiro) mes=2025-01; cp "$d/zeko.db" "$d/base-efetiva.db" ;;
      ano-fevereiro) mes=2025-02; cp "$d/efetivado.db" "$d/base-efetiva.db"; reabre "$d/base-efetiva.db" 2025-02-01 2026-01-01 ;;
      mes-fevereiro) mes=2025-02; cp "$d/efetivado.db" "$d/base-efetiva.db"; reabre "$d/base-efetiva.db" 2025-02-01 2025-03-01 ;;
      antigos-fevereiro)
        mes=2025-02; cp "$d/efetivado.db" "$d/base-efetiva.db"; reabre "$d/base-efetiva.db" 2025-02-01 2025-03-01
        lotes_antigos "$d/base-efetiva.db" 5000 ;;
      *) echo "base desconhecida: $nome" >&2; exit 2 ;;
    esac
    confere_datas "$d/base-efetiva.db"
    calendario_preenchido "$d/base-efetiva.db" 2024-01-01
    carrega "$d/base-efetiva.db" "$base"
    "$bin/zeko-bench-servidor" sql-efetiva --mes "$mes" >"$d/efetiva.sql"
    "$bin/zeko-bench-servidor" sql-efetiva-lotes --banco "$d/base-efetiva.db" --mes "$mes" >"$d/efetiva-lotes.sql"
    # The trial balance's own statements as our code runs them (values written in).
    {
      echo "SET search_path TO \"\$user\", public, oracle, pg_catalog;"
      "$bin/zeko-bench-contabil" sql-balancete --banco "$d/efetivado.db" --mes 2025-03
    } >"$d/balancete.sql"
    chmod o+r "$d" "$d"/*.sql
    lotes=$(sqlite3 "$d/base-efetiva.db" "SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'N' AND CODIGOLOTE IN \
(SELECT CODIGOLOTE FROM LOTEDETALHE WHERE DATALANCAMENTO >= '$mes-01' AND DATALANCAMENTO < date('$mes-01', '+1 month'))")
    abertos=$(sqlite3 "$d/base-efetiva.db" "SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'N'")

    # Both sides work and leave the same balances before anything is timed.
    nosso_="${conexao}DATABASE=zb_nosso;"
    refaz zb_nosso "$base"; mede "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes "$mes" >/dev/null
    resumo_="$(resumo zb_nosso)"
    for script in efetiva efetiva-lotes; do
      refaz zb_psql "$base"; mede "$psqlt" -d zb_psql -f "$d/$script.sql" >/dev/null
      if [ "$resumo_" != "$(resumo zb_psql)" ]; then
        echo "a efetivação nossa e a do psql ($script.sql) deixaram saldos diferentes ($n linhas, $nome)" >&2
        exit 1
      fi
  done
  balancete_=""
  [ "$nome" = janeiro ] && balancete_=1
  if [ -n "$balancete_" ]; then
    mede "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03 >/dev/null
    mede "$psqlt" -d "$efetivado" -f "$d/balancete.sql" >/dev/null
  fi

  abre=(); um=(); ef=(); efp=(); efl=(); ba=(); bap=()
  for r in $(seq 0 "$rodadas"); do
    a=$(mede "$bin/zeko-bench-servidor" abre --conexao "${conexao}DATABASE=$efetivado;")
    b=$(mede "$psqlt" -d "$efetivado" -c 'SELECT 1')
    refaz zb_nosso "$base"
    e=$(mede "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes "$mes")
    refaz zb_psql "$base"
    f=$(mede "$psqlt" -d zb_psql -f "$d/efetiva.sql")
    refaz zb_psql "$base"
    l=$(mede "$psqlt" -d zb_psql -f "$d/efetiva-lotes.sql")
    g=0; h=0
    if [ -n "$balancete_" ]; then
      g=$(mede "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03)
      h=$(mede "$psqlt" -d "$efetivado" -f "$d/balancete.sql")
    fi
    echo "   rodada $r ($nome): abre $a/$b efetiva $e/$f/$l balancete $g/$h"
    [ "$r" = 0 ] && continue
    abre+=("$a"); um+=("$b"); ef+=("$e"); efp+=("$f"); efl+=("$l"); ba+=("$g"); bap+=("$h")
  done
  # The effectuation's goal is against its floor, the same transactions a batch in psql: the
  # whole-month script writes each account's row once, which one transaction a batch cannot.
  tabelas+=("$(
    echo
    echo "### $n linhas, base $nome ($lotes lotes de $mes, $abertos lotes abertos)"
    echo
    echo "| medida | nosso, ODBC (ms) | psql (ms) | nosso / psql | meta | atingida |"
    echo "|---|---|---|---|---|---|"
    linha "iniciar e abrir o banco" "$(mediana "${abre[@]}")" "$(mediana "${um[@]}")" "—"
    linha "efetivação de $mes (psql: o mês num script, uma transação)" "$(mediana "${ef[@]}")" "$(mediana "${efp[@]}")" "—"
    linha "efetivação de $mes (psql: lote a lote, uma transação por lote)" "$(mediana "${ef[@]}")" "$(mediana "${efl[@]}")" "≤ 1.5x"
    [ -n "$balancete_" ] && linha "balancete de março (psql: as mesmas instruções)" "$(mediana "${ba[@]}")" "$(mediana "${bap[@]}")" "≤ 1.3x"
    echo
    echo "Balances and batch states after the effectuation of $mes (md5), the same on both sides: \`$resumo_\`."
  )")
  apaga_bancos "$base" zb_nosso zb_psql
  done
  apaga_bancos "$efetivado"
done

{
  echo "# Accounting core on the server (PostgreSQL $("$pg/postgres" --version | awk '{print $3}') + orafce, ODBC), beside psql"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M') UTC."
  echo "Load average at the start: $carga_inicio; at the end: $(cut -d' ' -f1-3 /proc/loadavg) (shared with other builds: compare ratios)."
  echo "Each figure is a whole process (start, connect, work, exit), the median of $rodadas rounds after a"
  echo "warm-up, ours and psql's alternating in each round, every effectuation on a fresh copy of the open"
  echo "database. The server is the tests' throw-away cluster (fsync off) on the same machine; ours and psql"
  echo "both reach it over TCP at 127.0.0.1 as the same user with its password. Before the rounds the three"
  echo "effectuations (ours and both psql scripts) ran once and left the same balances and batch states."
  echo "The floor (\"lote a lote\") posts the month as ours does, each of the month's open batches in a"
  echo "transaction of its own: the header marked, its lines' sums upserted by account, the company's"
  echo "all-zero rows swept; no check, no list, no client. The open year holds its accounting calendar"
  echo "(2024 to 2035), as a company in use has it and as the embedded bench's base does."
  for t in "${tabelas[@]}"; do echo "$t"; done
} | escreve_resultado "$here/bench/results/servidor.md"
