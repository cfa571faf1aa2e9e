#!/usr/bin/env bash
# The trial balance and the effectuation of a month on a throw-away PostgreSQL
# server through ODBC, beside the same work in psql, timed by hyperfine; writes
# bench/results/servidor.md. The data is the accounting harness's (zeko-bench-contabil
# gera), loaded into the server as the embedded database holds it. Usage:
#   bench/servidor/compara.sh [--linhas 100000] [--execucoes 5] [--pasta DIR] [--binarios DIR]
# --binarios: the folder of programs already built (nothing is built then).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas=100000
execucoes=5
pasta=""
bin=""
while [ $# -gt 0 ]; do
  case "$1" in
    --linhas) linhas="$2"; shift 2 ;;
    --execucoes) execucoes="$2"; shift 2 ;;
    --pasta) pasta="$2"; shift 2 ;;
    --binarios) bin="$(cd "$2" && pwd)"; shift 2 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
for p in sqlite3 hyperfine python3; do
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
chmod 755 "$pasta"
srv="$pasta/pg"
trap '"$here/scripts/servidor-teste.sh" para "$srv"; [ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT
"$here/scripts/servidor-teste.sh" inicia "$srv" >/dev/null
porta="$(cat "$srv/porta")"
conexao="$(cat "$srv/conexao")"
pg="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
# psql as the server's owner, on the server's own socket: a script of its own, so
# that hyperfine's shell runs it too.
psql_="$pasta/psql.sh"
{
  echo '#!/usr/bin/env bash'
  if [ "$(id -u)" -eq 0 ]; then printf 'exec runuser -u postgres -- '; else printf 'exec '; fi
  echo "\"$pg/psql\" -X -q -v ON_ERROR_STOP=1 -h \"$srv\" -p $porta -U postgres \"\$@\""
} >"$psql_"
chmod 755 "$psql_"

d="$pasta/n$linhas"
mkdir -p "$d"
echo "== $linhas linhas: gerando em $d"
"$bin/zeko-bench-contabil" gera --pasta "$d" --linhas "$linhas"
cp "$d/zeko.db" "$d/efetivado.db"
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
  "$bin/zeko-bench-contabil" sql-efetiva --mes "2025-$m" | sqlite3 "$d/efetivado.db"
done

# A database of the system made by zeko-banco, then every table as the embedded
# file holds it (CSV; the server's triggers and keys off while loading).
carrega() {
  local arquivo="$1" nome="$2"
  "$psql_" -d postgres -c "CREATE DATABASE $nome OWNER zeko"
  "$bin/zeko-banco" criar "${conexao}DATABASE=$nome;" >/dev/null
  local tabelas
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
    echo "ANALYZE;"
  } >"$d/carga-$nome.sql"
  chmod -R o+r "$d"
  "$psql_" -d "$nome" -f "$d/carga-$nome.sql" >/dev/null
}
echo "== carregando no servidor"
carrega "$d/zeko.db" zb_base
carrega "$d/efetivado.db" zb_efetivado
"$bin/zeko-bench-servidor" sql-efetiva --mes 2025-01 >"$d/efetiva.sql"
# The trial balance's own statements as our code runs them (values written in).
{
  echo "SET search_path TO \"\$user\", public, oracle, pg_catalog;"
  "$bin/zeko-bench-contabil" sql-balancete --banco "$d/efetivado.db" --mes 2025-03
} >"$d/balancete.sql"
chmod o+r "$d"/*.sql

base="${conexao}DATABASE=zb_base;"
run="${conexao}DATABASE=zb_run;"
efetivado="${conexao}DATABASE=zb_efetivado;"
# Both sides must work before anything is timed.
refaz="$psql_ -d postgres -c 'SET client_min_messages = warning' -c 'DROP DATABASE IF EXISTS zb_run WITH (FORCE)' -c 'CREATE DATABASE zb_run TEMPLATE zb_base'"
bash -c "$refaz"; "$bin/zeko-bench-servidor" efetiva --conexao "$run" --mes 2025-01
bash -c "$refaz"; "$psql_" -d zb_run -f "$d/efetiva.sql" >/dev/null
"$bin/zeko-bench-servidor" balancete --conexao "$efetivado" --mes 2025-03
"$psql_" -d zb_efetivado -f "$d/balancete.sql" >/dev/null

h=(hyperfine --style basic --runs "$execucoes")
"${h[@]}" --export-json "$d/processo.json" \
  -n "iniciar e abrir o banco (nosso, ODBC)" "$bin/zeko-bench-servidor abre --conexao '$efetivado'" \
  -n "iniciar e abrir o banco (psql)" "$psql_ -d zb_efetivado -c 'SELECT 1'"
"${h[@]}" --prepare "$refaz" --export-json "$d/efetiva.json" \
  -n "efetivação de janeiro (nossa, ODBC)" "$bin/zeko-bench-servidor efetiva --conexao '$run' --mes 2025-01" \
  -n "efetivação de janeiro (psql, um script)" "$psql_ -d zb_run -f $d/efetiva.sql"
"${h[@]}" --export-json "$d/balancete.json" \
  -n "balancete de março (nosso, ODBC)" "$bin/zeko-bench-servidor balancete --conexao '$efetivado' --mes 2025-03" \
  -n "balancete de março (psql, as mesmas instruções)" "$psql_ -d zb_efetivado -f $d/balancete.sql"

linhas_tabela() {
  python3 - "$1" "$2" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
base = r[-1]["mean"]
for x in r:
    print(f"| {sys.argv[2]} | {x['command']} | {x['mean']*1000:.1f} | {x['stddev']*1000 if x.get('stddev') else 0:.1f} | {x['mean']/base:.2f} |")
PY
}
saida="$here/bench/results/servidor.md"
{
  echo "# Accounting core on the server (PostgreSQL $("$pg/postgres" --version | awk '{print $3}') + orafce, ODBC), $linhas entry lines"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)."
  echo "hyperfine, $execucoes runs each; each process starts, connects and does the work. The server is the"
  echo "tests' throw-away cluster (fsync off), on the same machine, reached over 127.0.0.1."
  echo "Load average when the results were written: $(cut -d' ' -f1-3 /proc/loadavg)${ZEKO_BENCH_NOTA:+ — $ZEKO_BENCH_NOTA}."
  echo
  echo "| medida | comando | média (ms) | desvio (ms) | razão ao psql |"
  echo "|---|---|---|---|---|"
  for f in processo efetiva balancete; do linhas_tabela "$d/$f.json" "$f"; done
} >"$saida"
echo "-> $saida"
