#!/usr/bin/env bash
# Installs what is missing, builds the programs, creates the embedded database
# on first use and starts the accounting program on it.
#   scripts/run-ctb.sh [--mes-inicial MM/AAAA] [command line of ZekoCtb]
# The options of `zeko-banco criar` (--mes-inicial) go to the first run's
# creation; to start over, remove build/bin/zeko.db (the connection file
# ZEKO.INI beside it may stay).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
criar=()
while [ $# -gt 0 ]; do
  case "$1" in
    --mes-inicial) [ $# -ge 2 ] || { echo "run-ctb.sh: --mes-inicial pede MM/AAAA" >&2; exit 2; }
                   criar+=("$1" "$2"); shift 2 ;;
    --mes-inicial=*) criar+=("$1"); shift ;;
    *) break ;;
  esac
done
source "$here/scripts/build-env.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target ZekoCtb ZekoTab zeko-banco
bin="$build/bin"
# The first run creates the database (with company 01 and user ADMIN, whose
# initial password it prints once) and the connection file ZEKO.INI beside the
# programs. Its first open month is the current one unless --mes-inicial
# names an earlier one.
if [ ! -f "$bin/zeko.db" ]; then
  "$bin/zeko-banco" criar ${criar[@]+"${criar[@]}"} "$bin/zeko.db"
elif [ ${#criar[@]} -gt 0 ]; then
  echo "run-ctb.sh: o banco $bin/zeko.db já existe; --mes-inicial vale só na criação." >&2
  echo "run-ctb.sh: para começar de novo, remova $bin/zeko.db e rode outra vez." >&2
  exit 2
fi
# Without arguments the program shows its login (connection, user, password,
# company). An argument is the launcher's fixed-width command line instead:
#   scripts/run-ctb.sh "$(printf '%-20s%-2s%-8s%-15s' ZEKO.INI 01 '' ADMIN)"
# Without a display (a bare server), run under a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$bin/ZekoCtb" "$@"
fi
exec "$bin/ZekoCtb" "$@"
