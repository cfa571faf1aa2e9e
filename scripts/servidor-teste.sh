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
  porta="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
  # Durability off: the cluster is thrown away; what the tests check is behaviour.
  cat >>"$pasta/dados/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
port = $porta
unix_socket_directories = '$pasta'
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 128MB
EOF
  como_dono "$bin/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -w -t 60 start >/dev/null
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
