# Sourced by the bench scripts that run on a throw-away PostgreSQL server
# (servidor/compara.sh, contabil/historia.sh). $here is the source folder,
# $bin the folder of the programs (zeko-banco among them).

# One option pair both scripts take (--linhas, --rodadas, --pasta, --binarios)
# into its variable; 1 for any other option.
opcao_comum() {
  case "$1" in
    --linhas) linhas="$2" ;;
    --rodadas) rodadas="$2" ;;
    --pasta) pasta="$2" ;;
    --binarios) bin="$(cd "$2" && pwd)" ;;
    --bases) bases="$2" ;;
    *) return 1 ;;
  esac
}

# The tools the scripts need, and the programs: built unless $bin already names
# their folder; $bin then names it.
programas() {
  local p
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
}

# The working folder: $pasta, or a temporary one named after $1 and removed on
# exit ($temporaria); made absolute and open to the server's user.
pasta_de_trabalho() {
  temporaria=""
  if [ -z "$pasta" ]; then temporaria="$(mktemp -d "/tmp/$1.XXXXXX")"; pasta="$temporaria"; fi
  trap '[ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT
  mkdir -p "$pasta"
  pasta="$(cd "$pasta" && pwd)"
  chmod 755 "$pasta"
}

# Starts the server in folder $1 (stopped again on exit, with $temporaria
# removed when set) and writes the psql wrappers into that folder, so that runs
# whose servers share a parent keep their own: $psql_ as the server's owner on
# its own socket (loading), $psqlt over TCP to 127.0.0.1 as the connect string's
# user with its password (timed, the way ours goes). Sets $srv, $conexao, $pg.
inicia_servidor() {
  srv="$1"
  trap '"$here/scripts/servidor-teste.sh" para "$srv" >/dev/null 2>&1 || true; [ -n "${temporaria:-}" ] && rm -rf "$temporaria"' EXIT
  "$here/scripts/servidor-teste.sh" para "$srv" >/dev/null 2>&1 || true
  "$here/scripts/servidor-teste.sh" inicia "$srv" >/dev/null
  local porta usuario senha
  porta="$(cat "$srv/porta")"
  conexao="$(cat "$srv/conexao")"
  pg="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
  psql_="$srv/psql.sh"
  {
    echo '#!/usr/bin/env bash'
    if [ "$(id -u)" -eq 0 ]; then printf 'exec runuser -u postgres -- '; else printf 'exec '; fi
    echo "\"$pg/psql\" -X -q -v ON_ERROR_STOP=1 -h \"$srv\" -p $porta -U postgres \"\$@\""
  } >"$psql_"
  usuario="$(sed -n 's/.*UID=\([^;]*\);.*/\1/p' <<<"$conexao")"
  senha="$(sed -n 's/.*PWD=\([^;]*\);.*/\1/p' <<<"$conexao")"
  psqlt="$srv/psql-tcp.sh"
  {
    echo '#!/usr/bin/env bash'
    echo "exec \"$pg/psql\" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p $porta -U '$usuario' \"\$@\""
  } >"$psqlt"
  chmod 700 "$psql_" "$psqlt"
  export PGPASSWORD="$senha"
}

# A database of the system made by zeko-banco ($2), then every table as the
# embedded file $1 holds it, in the file's row order (CSV; the server's triggers
# and keys off while loading), vacuumed. $d is the working folder.
carrega() {
  local arquivo="$1" nome="$2" tabelas t
  "$psql_" -d postgres -c "CREATE DATABASE $nome OWNER zeko"
  "$bin/zeko-banco" criar "${conexao}DATABASE=$nome;" >/dev/null
  tabelas="$(sqlite3 "$arquivo" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY 1")"
  {
    # The test cluster commits without waiting for the log; a commit not yet flushed
    # leaves the rows without hint bits, and the VACUUM below then marks no page all-visible.
    echo "SET synchronous_commit = on;"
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

# The scripts' common start: the options given after $1, the programs, the
# working folder named after $1 and the server started in it.
prepara() {
  local nome="$1"
  shift
  while [ $# -gt 0 ]; do
    opcao_comum "$1" "${2:-}" || { echo "opção desconhecida: $1" >&2; exit 2; }
    shift 2
  done
  programas
  pasta_de_trabalho "$nome"
  inicia_servidor "$pasta/pg"
}

# Database $1 made again as a fresh copy of database $2, where one run writes.
refaz() {
  "$psql_" -d postgres -c 'SET client_min_messages = warning' -c "DROP DATABASE IF EXISTS $1 WITH (FORCE)" \
    -c "CREATE DATABASE $1 TEMPLATE $2" >/dev/null
}

# What an effectuation leaves in database $1: the balances and each batch's state, one digest.
resumo() {
  "$psql_" -d "$1" -At -c "SELECT md5(string_agg(x, ',' ORDER BY x)) FROM (SELECT CODIGOEMP || CODIGOPLANO || \
CODIGOCONTA || MES || ':' || SALDOANTERIOR::text || ':' || DEBITO::text || ':' || CREDITO::text AS x FROM \
SALDOCONTABIL UNION ALL SELECT CODIGOLOTE || PROCESSADO FROM LOTECONTABIL) r"
}

agora() { date +%s%N; }
# Milliseconds of one run (its output in $d); a run that fails stops the bench.
mede() {
  local t0
  t0=$(agora)
  "$@" >"$d/saida.txt" 2>"$d/erros.txt" || { echo "falhou: $*" >&2; cat "$d/saida.txt" "$d/erros.txt" >&2; exit 1; }
  echo $(( ($(agora) - t0) / 1000000 ))
}
mediana() { python3 -c 'import sys, statistics; print(round(statistics.median(float(x) for x in sys.argv[1:])))' "$@"; }
# A row of the results table: measure, ours, psql's, goal ("≤ 3x" or "—"); "não" when missed.
linha() {
  python3 -c "import sys; m,a,b,g=sys.argv[1],float(sys.argv[2]),float(sys.argv[3]),sys.argv[4]; r=a/b; \
print(f'| {m} | {a:.0f} | {b:.0f} | {r:.2f} | {g} | ' + ('—' if g == '—' else ('sim' if r <= float(g.lstrip('≤ ').rstrip('x')) else 'não')) + ' |')" "$@"
}

# A row of the results table judged on the rounds: measure $1, goal $2 ("≤ 3x" or "—"),
# then the rounds' pairs "ours/reference" (ms), each pair timed in one round one right
# after the other, so that both sides of a pair saw the machine as it was then. The
# medians of each side are shown; the ratio judged is the median of the rounds' own
# ratios, which a loaded stretch moves only for the rounds it lands on; "não" when missed.
linha_rodadas() {
  python3 - "$@" <<'PY'
import statistics, sys
m, g, pares = sys.argv[1], sys.argv[2], [p.split('/') for p in sys.argv[3:]]
a = [float(x) for x, _ in pares]
b = [float(y) for _, y in pares]
r = statistics.median(x / max(y, 1) for x, y in zip(a, b))
ok = '—' if g == '—' else ('sim' if r <= float(g.lstrip('≤ ').rstrip('x')) else 'não')
print(f'| {m} | {statistics.median(a):.0f} | {statistics.median(b):.0f} | {r:.2f} | {g} | {ok} |')
PY
}

# Drops the databases named.
apaga_bancos() {
  local x
  for x in "$@"; do
    "$psql_" -d postgres -c 'SET client_min_messages = warning' -c "DROP DATABASE IF EXISTS $x WITH (FORCE)" >/dev/null
  done
}

# Writes the results page $1 from what comes on standard input, with the page's
# section "## Análise" (written by hand) kept after it, and shows it; a goal
# missed in it ("| não |" in a row) fails the bench, the figures still written.
escreve_resultado() {
  local saida="$1" corpo analise=""
  corpo="$(cat)"
  [ -f "$saida" ] && analise="$(sed -n '/^## Análise/,$p' "$saida")"
  { echo "$corpo"; if [ -n "$analise" ]; then echo; echo "$analise"; fi; } >"$saida"
  echo "-> $saida"
  cat "$saida"
  if grep -q '| não |' <<<"$corpo"; then
    echo "meta não atingida" >&2
    exit 1
  fi
}
