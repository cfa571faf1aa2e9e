#!/usr/bin/env bash
# Installs what is missing, checks the sources' formatting, builds everything and
# runs every test: first on the embedded database, then on a throw-away
# PostgreSQL server of its own through ODBC (ctest label "servidor"; stopped at
# the end, also when tests fail).
#   scripts/test.sh              everything
#   scripts/test.sh --servidor   only the part on the server
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
so_servidor=0
[ "${1:-}" = "--servidor" ] && so_servidor=1
source "$here/scripts/build-env.sh"
# The sources as the project formats them, before anything is built.
"$here/scripts/formata.sh" --verifica
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_TESTS=ON -DZEKO_TESTES_SERVIDOR=ON
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
if [ "$so_servidor" -eq 0 ]; then
  ctest --no-tests=error --output-on-failure --parallel "$(nproc)" --timeout 600 -LE servidor
fi

# The server lives in a temporary folder the server's user can reach.
pasta="$(mktemp -d /tmp/zeko-servidor.XXXXXX)"
chmod 755 "$pasta"
trap '"$here/scripts/servidor-teste.sh" para "$pasta/pg"; rm -rf "$pasta"' EXIT
inicio=$(date +%s)
"$here/scripts/servidor-teste.sh" inicia "$pasta/pg" >/dev/null
export ZEKO_SERVIDOR_TESTE="$(cat "$pasta/pg/conexao")"
ctest --no-tests=error --output-on-failure --parallel "$(nproc)" --timeout 600 -L servidor
echo "Parte no servidor: $(( $(date +%s) - inicio )) s"
