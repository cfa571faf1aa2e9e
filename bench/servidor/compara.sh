#!/usr/bin/env bash
# The effectuation of a month and the trial balance on a throw-away PostgreSQL
# server through ODBC, beside the same work in psql on the same data, at each
# size asked for. Rounds alternate after a warm-up (ours, then psql's, each on a
# fresh copy of the database where it writes); medians in ms. A run that fails,
# ours or psql's, stops the bench with exit 1: a failed baseline is no figure.
# Writes bench/results/servidor.md (what follows its line "## Análise" is kept).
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
while [ $# -gt 0 ]; do
  case "$1" in
    --linhas) linhas="$2"; shift 2 ;;
    --rodadas) rodadas="$2"; shift 2 ;;
    --pasta) pasta="$2"; shift 2 ;;
    --binarios) bin="$(cd "$2" && pwd)"; shift 2 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
for p in sqlite3 python3; do
  command -v "$p" >/dev/null || { echo "falta o programa $p (apt-get install $p)" >&2; exit 1; }
done
if [ -z "$bin" ]; then
  source "$here/scripts/build-env.sh"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target zeko-bench-contabil zeko-bench-servidor zeko-banco --parallel 3 >/dev/null
  bin="$build/bin"
fi
export QT_QPA_PLATFORM=offscreen
temporaria=""
if [ -z "$pasta" ]; then temporaria="$(mktemp -d /tmp/zeko-bench-servidor.XXXXXX)"; pasta="$temporaria"; fi
mkdir -p "$pasta"
pasta="$(cd "$pasta" && pwd)"
chmod 755 "$pasta"
srv="$pasta/pg"
trap '"$here/scripts/servidor-teste.sh" para "$srv" >/dev/null 2>&1 || true; [ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT
"$here/scripts/servidor-teste.sh" para "$srv" >/dev/null 2>&1 || true
"$here/scripts/servidor-teste.sh" inicia "$srv" >/dev/null
porta="$(cat "$srv/porta")"
conexao="$(cat "$srv/conexao")"
pg="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
# psql as the server's owner, on the server's own socket, for loading; the timed
# psql goes the way ours does: over TCP to 127.0.0.1 as the connect string's user
# with its password.
psql_="$pasta/psql.sh"
{
  echo '#!/usr/bin/env bash'
  if [ "$(id -u)" -eq 0 ]; then printf 'exec runuser -u postgres -- '; else printf 'exec '; fi
  echo "\"$pg/psql\" -X -q -v ON_ERROR_STOP=1 -h \"$srv\" -p $porta -U postgres \"\$@\""
} >"$psql_"
usuario="$(sed -n 's/.*UID=\([^;]*\);.*/\1/p' <<<"$conexao")"
senha="$(sed -n 's/.*PWD=\([^;]*\);.*/\1/p' <<<"$conexao")"
psqlt="$pasta/psql-tcp.sh"
{
  echo '#!/usr/bin/env bash'
  echo "exec \"$pg/psql\" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p $porta -U '$usuario' \"\$@\""
} >"$psqlt"
chmod 700 "$psql_" "$psqlt"
export PGPASSWORD="$senha"

# A database of the system made by zeko-banco, then every table as the embedded
# file holds it (CSV; the server's triggers and keys off while loading), vacuumed.
carrega() {
  local arquivo="$1" nome="$2" tabelas t
  "$psql_" -d postgres -c "CREATE DATABASE $nome OWNER zeko"
  "$bin/zeko-banco" criar "${conexao}DATABASE=$nome;" >/dev/null
  tabelas="$(sqlite3 "$arquivo" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY 1")"
  {
    echo "SET session_replication_role = replica;"
    echo "SET client_min_messages = warning;"
    echo "BEGIN;"
    for t in $tabelas; do echo "TRUNCATE $t CASCADE;"; done
    for t in $tabelas; do
      [ "$(sqlite3 "$arquivo" "SELECT COUNT(*) FROM \"$t\"")" = 0 ] && continue
      sqlite3 -csv "$arquivo" "SELECT * FROM \"$t\"" >"$d/$t.csv"
      echo "\\copy $t FROM '$d/$t.csv' CSV"
    done
    echo "COMMIT;"
    # What autovacuum does on a server after a load (the test cluster runs without it):
    # statistics, and the visibility map that lets an index-only read skip the table.
    echo "VACUUM ANALYZE;"
  } >"$d/carga-$nome.sql"
  chmod -R o+r "$d"
  "$psql_" -d "$nome" -f "$d/carga-$nome.sql" >/dev/null
  rm -f "$d"/*.csv
}
# A fresh copy of the open database, where one effectuation writes.
refaz() {
  "$psql_" -d postgres -c 'SET client_min_messages = warning' -c "DROP DATABASE IF EXISTS $1 WITH (FORCE)" \
    -c "CREATE DATABASE $1 TEMPLATE $base" >/dev/null
}
# What an effectuation leaves: the balances and each batch's state, one digest.
resumo() {
  "$psql_" -d "$1" -At -c "SELECT md5(string_agg(x, ',' ORDER BY x)) FROM (SELECT CODIGOEMP || CODIGOPLANO || \
CODIGOCONTA || MES || ':' || SALDOANTERIOR::text || ':' || DEBITO::text || ':' || CREDITO::text AS x FROM \
SALDOCONTABIL UNION ALL SELECT CODIGOLOTE || PROCESSADO FROM LOTECONTABIL) r"
}
agora() { date +%s%N; }
# Milliseconds of one run; a run that fails stops the bench.
mede() {
  local t0
  t0=$(agora)
  "$@" >"$d/saida.txt" 2>"$d/erros.txt" || { echo "falhou: $*" >&2; cat "$d/saida.txt" "$d/erros.txt" >&2; exit 1; }
  echo $(( ($(agora) - t0) / 1000000 ))
}
mediana() { python3 -c 'import sys, statistics; print(round(statistics.median(float(x) for x in sys.argv[1:])))' "$@"; }
linha() { # medida nosso psql meta
  python3 -c "import sys; m,a,b,g=sys.argv[1],float(sys.argv[2]),float(sys.argv[3]),sys.argv[4]; r=a/b; \
print(f'| {m} | {a:.0f} | {b:.0f} | {r:.2f} | {g} | ' + ('—' if g == '—' else ('sim' if r <= float(g.lstrip('≤ ').rstrip('x')) else 'não')) + ' |')" "$@"
}

IFS=',' read -ra tamanhos <<<"$linhas"
tabelas=()
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  mkdir -p "$d"
  echo "== $n linhas em $d"
  [ -f "$d/zeko.db" ] || "$bin/zeko-bench-contabil" gera --pasta "$d" --linhas "$n" >/dev/null
  if [ ! -f "$d/efetivado.db" ]; then
    cp "$d/zeko.db" "$d/efetivado.tmp"
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
      "$bin/zeko-bench-contabil" sql-efetiva --mes "2025-$m" | sqlite3 "$d/efetivado.tmp"
    done
    mv "$d/efetivado.tmp" "$d/efetivado.db"
  fi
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
  refaz zb_nosso; mede "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes 2025-01 >/dev/null
  refaz zb_psql; mede "$psqlt" -d zb_psql -f "$d/efetiva.sql" >/dev/null
  if [ "$(resumo zb_nosso)" != "$(resumo zb_psql)" ]; then
    echo "a efetivação nossa e a do psql deixaram saldos diferentes ($n linhas)" >&2
    exit 1
  fi
  mede "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03 >/dev/null
  mede "$psqlt" -d "$efetivado" -f "$d/balancete.sql" >/dev/null

  abre=(); um=(); ef=(); efp=(); ba=(); bap=()
  for r in $(seq 0 "$rodadas"); do
    a=$(mede "$bin/zeko-bench-servidor" abre --conexao "${conexao}DATABASE=$efetivado;")
    b=$(mede "$psqlt" -d "$efetivado" -c 'SELECT 1')
    refaz zb_nosso
    e=$(mede "$bin/zeko-bench-servidor" efetiva --conexao "$nosso_" --mes 2025-01)
    refaz zb_psql
    f=$(mede "$psqlt" -d zb_psql -f "$d/efetiva.sql")
    g=$(mede "$bin/zeko-bench-servidor" balancete --conexao "${conexao}DATABASE=$efetivado;" --mes 2025-03)
    h=$(mede "$psqlt" -d "$efetivado" -f "$d/balancete.sql")
    echo "   rodada $r: abre $a/$b efetiva $e/$f balancete $g/$h"
    [ "$r" = 0 ] && continue
    abre+=("$a"); um+=("$b"); ef+=("$e"); efp+=("$f"); ba+=("$g"); bap+=("$h")
  done
  tabelas+=("$(
    echo
    echo "### $n linhas ($lotes lotes em janeiro)"
    echo
    echo "| medida | nosso, ODBC (ms) | psql (ms) | nosso / psql | meta | atingida |"
    echo "|---|---|---|---|---|---|"
    linha "iniciar e abrir o banco" "$(mediana "${abre[@]}")" "$(mediana "${um[@]}")" "—"
    linha "efetivação de janeiro (psql: um script)" "$(mediana "${ef[@]}")" "$(mediana "${efp[@]}")" "≤ 3x"
    linha "balancete de março (psql: as mesmas instruções)" "$(mediana "${ba[@]}")" "$(mediana "${bap[@]}")" "≤ 1.3x"
  )")
  for x in "$base" "$efetivado" zb_nosso zb_psql; do
    "$psql_" -d postgres -c 'SET client_min_messages = warning' -c "DROP DATABASE IF EXISTS $x WITH (FORCE)" >/dev/null
  done
done

saida="$here/bench/results/servidor.md"
analise=""
[ -f "$saida" ] && analise="$(sed -n '/^## Análise/,$p' "$saida")"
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
  if [ -n "$analise" ]; then
    echo
    echo "$analise"
  fi
} >"$saida"
echo "-> $saida"
cat "$saida"
