#!/usr/bin/env bash
# Installs what is missing, builds the programs, creates the embedded database
# on first use and starts the accounting program on it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/build-env.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target ZekoCtb ZekoTab zeko-banco
bin="$build/bin"
# The first run creates the database (with company 01 and user ADMIN, whose
# initial password it prints once) and the connection file ZEKO.INI beside the
# programs.
[ -f "$bin/zeko.db" ] || "$bin/zeko-banco" criar "$bin/zeko.db"
# Without arguments the program shows its login (connection, user, password,
# company). An argument is the launcher's fixed-width command line instead:
#   scripts/run-ctb.sh "$(printf '%-20s%-2s%-8s%-15s' ZEKO.INI 01 '' ADMIN)"
# Without a display (a bare server), run under a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$bin/ZekoCtb" "$@"
fi
exec "$bin/ZekoCtb" "$@"
