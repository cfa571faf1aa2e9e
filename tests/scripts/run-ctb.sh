#!/usr/bin/env bash
# scripts/run-ctb.sh with its build and programs stood in for: the first run
# hands --mes-inicial to zeko-banco criar and the rest to ZekoCtb; a later run
# with --mes-inicial refuses, naming the file to remove to start over.
set -euo pipefail
fonte="$(cd "$(dirname "$0")/../.." && pwd)"
t="$(mktemp -d)"
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/scripts" "$t/build/bin" "$t/path"
cp "$fonte/scripts/run-ctb.sh" "$t/scripts/"
echo "build=\"\$here/build\"" > "$t/scripts/build-env.sh"
printf '#!/bin/sh\nexit 0\n' > "$t/path/cmake"
printf '#!/bin/sh\necho "zeko-banco $*" >> "%s/log"\nfor a; do f="$a"; done\ntouch "$f"\n' "$t" > "$t/build/bin/zeko-banco"
printf '#!/bin/sh\necho "ZekoCtb $*" >> "%s/log"\n' "$t" > "$t/build/bin/ZekoCtb"
chmod +x "$t/path/cmake" "$t/build/bin/zeko-banco" "$t/build/bin/ZekoCtb"
export PATH="$t/path:$PATH" QT_QPA_PLATFORM=offscreen
falha() { echo "FALHA: $*"; cat "$t/log" 2>/dev/null; exit 1; }

"$t/scripts/run-ctb.sh" --mes-inicial 01/2026 "LINHA DE COMANDO"
esperado="zeko-banco criar --mes-inicial 01/2026 $t/build/bin/zeko.db
ZekoCtb LINHA DE COMANDO"
[ "$(cat "$t/log")" = "$esperado" ] || falha "primeira execução"

: > "$t/log"
"$t/scripts/run-ctb.sh" > /dev/null
[ "$(cat "$t/log")" = "ZekoCtb " ] || falha "segunda execução"

: > "$t/log"
if "$t/scripts/run-ctb.sh" --mes-inicial=02/2026 2> "$t/erro"; then falha "mês inicial num banco existente aceito"; fi
grep -q "remova $t/build/bin/zeko.db" "$t/erro" || falha "sem dizer o que remover: $(cat "$t/erro")"
[ ! -s "$t/log" ] || falha "programa iniciado"
echo "ok"
