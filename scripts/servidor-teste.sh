#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests, in a folder of its own:
#   servidor-teste.sh inicia <pasta>   initdb, a free port on 127.0.0.1, orafce in
#                                      every new database; writes <pasta>/conexao
#                                      (the ODBC connect string, without DATABASE=)
#   servidor-teste.sh para <pasta>     stops it and removes the folder
# Nothing outside the folder is touched: no system service, no odbc.ini (the connect
# string names the driver). Run as root, the server runs as the user postgres.
set -euo pipefail
acao="${1:-}"
pasta="${2:-}"
if [ -z "$acao" ] || [ -z "$pasta" ]; then
  echo "uso: servidor-teste.sh inicia|para <pasta>" >&2
  exit 2
fi
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL não instalado (scripts/install-deps.sh)" >&2
  exit 1
fi

# Runs a command as the server's owner.
como_dono() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$acao" in
inicia)
  mkdir -p "$pasta"
  pasta="$(cd "$pasta" && pwd)"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$pasta"
  if ! como_dono test -w "$pasta"; then
    echo "servidor-teste: o usuário postgres não alcança $pasta (as pastas acima dela precisam de o+x)" >&2
    exit 1
  fi
  if ! como_dono "$bin/initdb" -D "$pasta/dados" -U postgres --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$pasta/initdb.log" 2>&1; then
    cat "$pasta/initdb.log" >&2
    exit 1
  fi
  # A free port: one nobody answers on; taken meanwhile, the start fails and another is tried.
  cp "$pasta/dados/postgresql.conf" "$pasta/postgresql.conf.base"
  iniciado=0
  for tentativa in 1 2 3 4 5 6 7 8; do
    porta=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
    if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then continue; fi
    cp "$pasta/postgresql.conf.base" "$pasta/dados/postgresql.conf"
    # Durability off: the cluster is thrown away; what the tests check is behaviour.
    cat >>"$pasta/dados/postgresql.conf" <<EOF2
listen_addresses = '127.0.0.1'
port = $porta
unix_socket_directories = '$pasta'
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 128MB
lc_messages = 'C'
# No autovacuum worker may sit in a test database while the tests drop it
# (the drop cannot end a worker's session and fails).
autovacuum = off
EOF2
    if como_dono "$bin/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -w -t 60 start >/dev/null; then
      iniciado=1
      break
    fi
  done
  if [ "$iniciado" -ne 1 ]; then
    echo "servidor-teste: o servidor não iniciou (veja $pasta/servidor.log)" >&2
    tail -5 "$pasta/servidor.log" >&2 || true
    exit 1
  fi
  psql=(como_dono "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$pasta" -p "$porta" -U postgres)
  # The extension in template1: every database made for a test has it.
  "${psql[@]}" -d template1 -c "CREATE EXTENSION orafce"
  "${psql[@]}" -d postgres -c "CREATE EXTENSION orafce"
  "${psql[@]}" -d postgres -c "CREATE ROLE zeko LOGIN CREATEDB PASSWORD 'zeko'"
  echo "$porta" >"$pasta/porta"
  echo "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=$porta;UID=zeko;PWD=zeko;" >"$pasta/conexao"
  echo "$pasta/conexao"
  ;;
para)
  [ -d "$pasta/dados" ] || exit 0
  como_dono "$bin/pg_ctl" -D "$pasta/dados" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$pasta"
  ;;
*)
  echo "uso: servidor-teste.sh inicia|para <pasta>" >&2
  exit 2
  ;;
esac
