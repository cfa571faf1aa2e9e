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
IFS=',' read -ra nomes <<<"$bases"
tabelas=()
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  echo "== $n linhas em $d"
  ZEKO_BENCH_BIN="$bin" linhas="$n" dados_efetivados "$d"
  [ -f "$d/zeko.db" ] || "$bin/zeko-bench-contabil" gera --pasta "$d" --linhas "$n" >/dev/null
  efetivado="zb_efetivado_$n"
  carrega "$d/efetivado.db" "$efetivado"
  # The trial balance's own statements as our code runs them (values written in).
  {
    echo "SET search_path TO \"\$user\", public, oracle, pg_catalog;"
    "$bin/zeko-bench-contabil" sql-balancete --banco "$d/efetivado.db" --mes 2025-03
  } >"$d/balancete.sql"
  nosso_="${conexao}DATABASE=zb_nosso;"

  # Every base made, loaded into a database of its own and checked before any timing,
  # so that the rounds below take every base in turn.
  declare -A banco_ mes_ lotes_ abertos_ resumo_
  for nome in "${nomes[@]}"; do
    base="zb_base_${nome//-/_}_$n"
    e="$d/base-$nome.db"
    case "$nome" in
      # The open year with its accounting calendar, as the embedded bench has it.
      janeiro) mes=2025-01; cp "$d/zeko.db" "$e" ;;
      ano-fevereiro) mes=2025-02; cp "$d/efetivado.db" "$e"; reabre "$e" 2025-02-01 2026-01-01 ;;
      mes-fevereiro) mes=2025-02; cp "$d/efetivado.db" "$e"; reabre "$e" 2025-02-01 2025-03-01 ;;
      antigos-fevereiro)
        mes=2025-02; cp "$d/efetivado.db" "$e"; reabre "$e" 2025-02-01 2025-03-01
        lotes_antigos "$e" 5000 ;;
      *) echo "base desconhecida: $nome" >&2; exit 2 ;;
    esac
    confere_datas "$e"
    calendario_preenchido "$e" 2024-01-01
    carrega "$e" "$base"
    "$bin/zeko-bench-servidor" sql-efetiva --mes "$mes" >"$d/efetiva-$nome.sql"
    "$bin/zeko-bench-servidor" sql-efetiva-lotes --banco "$e" --mes "$mes" >"$d/efetiva-lotes-$nome.sql"
    chmod o+r "$d" "$d"/*.sql
    banco_[$nome]="$base"; mes_[$nome]="$mes"
    lotes_[$nome]=$(sqlite3 "$e" "SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'N' AND CODIGOLOTE IN \
(SELECT CODIGOLOTE FROM LOTEDETALHE WHERE DATALANCAMENTO >= '$mes-01' AND DATALANCAMENTO < date('$mes-01', '+1 month'))")
    abertos_[$nome]=$(sqlite3 "$e" "SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'N'")
    rm -f "$e"

    # Both sides work and leave the same balances before anything is timed.
    refaz zb_nosso "$base"; mede "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes "$mes" >/dev/null
    resumo_[$nome]="$(resumo zb_nosso)"
    for script in efetiva efetiva-lotes; do
      refaz zb_psql "$base"; mede "$psqlt" -d zb_psql -f "$d/$script-$nome.sql" >/dev/null
      if [ "${resumo_[$nome]}" != "$(resumo zb_psql)" ]; then
        echo "a efetivação nossa e a do psql ($script-$nome.sql) deixaram saldos diferentes ($n linhas, $nome)" >&2
        exit 1
      fi
    done
  done
  mede "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03 >/dev/null
  mede "$psqlt" -d "$efetivado" -f "$d/balancete.sql" >/dev/null

  # Each round takes every base, starting one further along the list each time, and
  # within a pair ours runs first in even rounds and second in odd ones: each of our
  # runs is paired with its reference timed right beside it, and a loaded stretch falls
  # on the pairs of a round, not on one base.
  declare -A ef_ efp_ efl_
  abre=(); ba=()
  # One of our runs (the arguments) and its reference ($ref), in the round's order; the
  # times into $x and $y.
  par() {
    if [ $((r % 2)) = 0 ]; then x=$(mede "$@"); y=$(mede "${ref[@]}"); else y=$(mede "${ref[@]}"); x=$(mede "$@"); fi
  }
  for r in $(seq 0 "$rodadas"); do
    k=${#nomes[@]}
    ordem=()
    for ((i = 0; i < k; i++)); do ordem+=("${nomes[$(((i + r) % k))]}"); done
    ref=("$psqlt" -d "$efetivado" -c 'SELECT 1')
    par "$bin/zeko-bench-servidor" abre --conexao "${conexao}DATABASE=$efetivado;"
    a="$x/$y"
    linha_r="   rodada $r: abre $a"
    for nome in "${ordem[@]}"; do
      base="${banco_[$nome]}"
      # The floor and ours on fresh copies made before each pair, the pair timed back to back.
      refaz zb_nosso "$base"; refaz zb_psql "$base"
      ref=("$psqlt" -d zb_psql -f "$d/efetiva-lotes-$nome.sql")
      par "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes "${mes_[$nome]}"
      e="$x"; l="$y"
      refaz zb_psql "$base"
      f=$(mede "$psqlt" -d zb_psql -f "$d/efetiva-$nome.sql")
      linha_r+=" $nome $e/$f/$l"
      [ "$r" = 0 ] && continue
      ef_[$nome]+=" $e"; efp_[$nome]+=" $e/$f"; efl_[$nome]+=" $e/$l"
    done
    # The effectuations above pushed the trial balance's data out of the caches: one
    # untimed read first, so that neither side of the pair pays for reading it back.
    ref=("$psqlt" -d "$efetivado" -f "$d/balancete.sql")
    mede "${ref[@]}" >/dev/null
    par "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03
    g="$x/$y"
    echo "$linha_r balancete $g"
    [ "$r" = 0 ] && continue
    abre+=("$a"); ba+=("$g")
  done
  # The effectuation's goal is against its floor, the same transactions a batch in psql: the
  # whole-month script writes each account's row once, which one transaction a batch cannot.
  for nome in "${nomes[@]}"; do
    mes="${mes_[$nome]}"
    # shellcheck disable=SC2086
    tabelas+=("$(
      echo
      echo "### $n linhas, base $nome (${lotes_[$nome]} lotes de $mes, ${abertos_[$nome]} lotes abertos)"
      echo
      echo "| medida | nosso, ODBC (ms) | psql (ms) | nosso / psql (mediana das rodadas) | meta | atingida |"
      echo "|---|---|---|---|---|---|"
      linha_rodadas "iniciar e abrir o banco" "—" "${abre[@]}"
      linha_rodadas "efetivação de $mes (psql: o mês num script, uma transação)" "—" ${efp_[$nome]}
      linha_rodadas "efetivação de $mes (psql: lote a lote, uma transação por lote)" "≤ 1.5x" ${efl_[$nome]}
      [ "$nome" = janeiro ] && linha_rodadas "balancete de março (psql: as mesmas instruções)" "≤ 1.3x" "${ba[@]}"
      echo
      echo "Balances and batch states after the effectuation of $mes (md5), the same on both sides: \`${resumo_[$nome]}\`."
    )")
  done
  # A base beside its reference, the same month open alone, in the same rounds: what the
  # open batches kept from past years add to our whole process (shown; the month rule's goal
  # on the run's own time is bench/contabil/mes-anterior.sh's).
  if [ -n "${ef_[antigos-fevereiro]:-}" ] && [ -n "${ef_[mes-fevereiro]:-}" ]; then
    read -ra um <<<"${ef_[antigos-fevereiro]}"
    read -ra outro <<<"${ef_[mes-fevereiro]}"
    pares=()
    for i in "${!um[@]}"; do pares+=("${um[$i]}/${outro[$i]}"); done
    tabelas+=("$(
      echo
      echo "### $n linhas, antigos-fevereiro beside mes-fevereiro (ours on both)"
      echo
      echo "| medida | antigos-fevereiro (ms) | mes-fevereiro (ms) | razão (mediana das rodadas) | meta | atingida |"
      echo "|---|---|---|---|---|---|"
      linha_rodadas "efetivação de 2025-02, 5,000 lotes antigos abertos / sem eles" "—" "${pares[@]}"
    )")
  fi
  for nome in "${nomes[@]}"; do apaga_bancos "${banco_[$nome]}"; done
  apaga_bancos zb_nosso zb_psql "$efetivado"
  unset banco_ mes_ lotes_ abertos_ resumo_ ef_ efp_ efl_
done

{
  echo "# Accounting core on the server (PostgreSQL $("$pg/postgres" --version | awk '{print $3}') + orafce, ODBC), beside psql"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M') UTC."
  echo "Load average at the start: $carga_inicio; at the end: $(cut -d' ' -f1-3 /proc/loadavg) (shared with other builds: compare ratios)."
  echo "Each figure is a whole process (start, connect, work, exit), the median of $rodadas rounds after a"
  echo "warm-up. Each round takes every base (${bases}), starting one further along the list each round;"
  echo "each of our runs is paired with its psql reference timed right beside it (ours first in even rounds,"
  echo "second in odd ones), and the ratio judged is the median of the pairs' own ratios. Every effectuation"
  echo "runs on a fresh copy of the open database. The server is the tests' throw-away cluster (fsync off)"
  echo "on the same machine; ours and psql both reach it over TCP at 127.0.0.1 as the same user with its"
  echo "password. Before the rounds the three"
  echo "effectuations (ours and both psql scripts) ran once and left the same balances and batch states."
  echo "The floor (\"lote a lote\") posts the month as ours does, each of the month's open batches in a"
  echo "transaction of its own: the header marked, its lines' sums upserted by account, the company's"
  echo "all-zero rows swept; no check, no list, no client. The open year holds its accounting calendar"
  echo "(2024 to 2035), as a company in use has it and as the embedded bench's base does."
  for t in "${tabelas[@]}"; do echo "$t"; done
} | escreve_resultado "$here/bench/results/servidor.md"
