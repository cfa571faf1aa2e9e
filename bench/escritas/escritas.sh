#!/usr/bin/env bash
# The bulk writers of a batch's lines (copy, import, the batch's deletion) with
# the header's mark of line writes and without it, on an embedded database and
# on a throw-away PostgreSQL server (zeko-bench-escritas-lote on each, both made
# by `zeko-banco criar`). Writes bench/results/escritas-lote.md (what follows its
# line "## Análise" is kept) and exits 1 when a goal is missed on either.
# Usage:
#   bench/escritas/escritas.sh [--linhas 1000,5000,20000] [--rodadas 5] [--pasta DIR] [--binarios DIR] [--carga N]
# --carga N: N processes that keep a processor busy each run beside the bench
# (stopped at its end), so the figures are taken under a load of the bench's own
# on top of whatever else the machine runs.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas="1000,5000,20000"
rodadas=5
pasta=""
bin=""
carga=0
source "$here/bench/servidor/servidor.sh"
while [ $# -gt 0 ]; do
  if [ "$1" = "--carga" ]; then carga="$2"; else opcao_comum "$1" "${2:-}" || { echo "opção desconhecida: $1" >&2; exit 2; }; fi
  shift 2
done
if [ -z "$bin" ]; then
  source "$here/scripts/build-env.sh"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target zeko-bench-escritas-lote zeko-banco --parallel 3 >/dev/null
  bin="$build/bin"
fi
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho zeko-bench-escritas
inicia_servidor "$pasta/pg"

ocupados=()
para_carga() {
  local p
  for p in "${ocupados[@]}"; do kill "$p" 2>/dev/null || true; done
  ocupados=()
}
trap 'para_carga; "$here/scripts/servidor-teste.sh" para "$srv" >/dev/null 2>&1 || true; [ -n "${temporaria:-}" ] && rm -rf "$temporaria"' EXIT
for _ in $(seq 1 "$carga"); do
  (while :; do :; done) &
  ocupados+=("$!")
done

inicio="$(date -u '+%Y-%m-%d %H:%M') UTC"
carga_inicio="$(cut -d' ' -f1-3 /proc/loadavg)"
falhou=0
rm -f "$pasta/escritas.db"
"$bin/zeko-banco" criar --mes-inicial 01/2024 "$pasta/escritas.db" >/dev/null
embutido="$("$bin/zeko-bench-escritas-lote" --arquivo "$pasta/escritas.db" --linhas "$linhas" --rodadas "$rodadas")" || falhou=1
"$psql_" -d postgres -c "CREATE DATABASE escritas OWNER zeko" >/dev/null
"$psql_" -d postgres -c "GRANT pg_checkpoint TO zeko" >/dev/null
"$bin/zeko-banco" criar --mes-inicial 01/2024 "${conexao}DATABASE=escritas;" >/dev/null
servidor="$("$bin/zeko-bench-escritas-lote" --conexao "${conexao}DATABASE=escritas;" --linhas "$linhas" --rodadas "$rodadas")" || falhou=1
carga_fim="$(cut -d' ' -f1-3 /proc/loadavg)"
para_carga

saida="$here/bench/results/escritas-lote.md"
analise=""
[ -f "$saida" ] && analise="$(sed -n '/^## Análise/,$p' "$saida")"
{
  echo "# Bulk writers of a batch's lines with and without the header's mark"
  echo
  echo "\`bench/escritas/escritas.sh --linhas $linhas --rodadas $rodadas --carga $carga\`, $inicio, commit $(git -C "$here" rev-parse --short HEAD)."
  echo "Machine: $(nproc) CPUs, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1); load average $carga_inicio at the start, $carga_fim at the end"
  echo "($carga busy processes of the bench's own beside it). Goals: each writer ≤ 1.2x without the mark at every size,"
  echo "a line at the largest size ≤ 1.5x a line at the smallest."
  echo
  echo "## Embedded database"
  echo
  echo "$embutido"
  echo
  echo "## Server (PostgreSQL through ODBC)"
  echo
  echo "$servidor"
  if [ -n "$analise" ]; then echo; echo "$analise"; fi
} >"$saida"
echo "-> $saida"
cat "$saida"
if [ "$falhou" = 1 ]; then
  echo "meta não atingida" >&2
  exit 1
fi
