#!/usr/bin/env bash
# "&Efetiva Mês" of January clicked in the effectuation window, against the
# sqlite3 shell doing the same per-batch statements and commits, and against the
# shell's whole-month script; then January's closing on the year with every month
# effectuated, against the shell running the closing's own statements (captured,
# values written in) and the month-by-month script through the view. Rounds
# alternate after a warm-up, each on a fresh copy; medians. Writes
# bench/results/efetivacao-fechamento.md. Usage:
#   bench/contabil/rodadas.sh [--linhas 100000,1000000] [--rodadas 5] [--pasta DIR] [--binario PROG]
# A folder that already holds a size's data (DIR/nN/zeko.db) is reused.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas="100000"
rodadas=5
pasta=""
binario=""
while [ $# -gt 0 ]; do
  case "$1" in
    --linhas) linhas="$2"; shift 2 ;;
    --rodadas) rodadas="$2"; shift 2 ;;
    --pasta) pasta="$2"; shift 2 ;;
    --binario) binario="$2"; shift 2 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
for p in sqlite3 python3; do
  command -v "$p" >/dev/null || { echo "falta o programa $p (apt-get install $p)" >&2; exit 1; }
done
if [ -z "$binario" ]; then
  source "$here/scripts/build-env.sh"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target zeko-bench-contabil --parallel 3 >/dev/null
  binario="$build/bin/zeko-bench-contabil"
fi
export QT_QPA_PLATFORM=offscreen
temporaria=""
if [ -z "$pasta" ]; then temporaria="$(mktemp -d)"; pasta="$temporaria"; fi
trap '[ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT

agora() { date +%s%N; }
# Milliseconds of one run of a command, the database restored first.
mede() {
  local base="$1"; shift
  cp "$base" "$d/run.db"; rm -f "$d/run.db-wal" "$d/run.db-shm"; sync
  local t0; t0=$(agora)
  "$@" >"$d/saida.txt" 2>"$d/erros.txt"
  echo $(( ($(agora) - t0) / 1000000 ))
}
# Rounds of ours (the command after the four arguments; its own figure read from
# its output with the sed expression) and the two shell scripts, each on a fresh
# copy of the base; the first round is the warm-up. Fills nosso, processo, um, dois.
alterna() {
  local base="$1" padrao="$2" roteiro1="$3" roteiro2="$4" r
  shift 4
  nosso=(); processo=(); um=(); dois=()
  for r in $(seq 0 "$rodadas"); do
    local p c l m
    p=$(mede "$base" "$@")
    c=$(sed -n "$padrao" "$d/saida.txt")
    l=$(mede "$base" sh -c "sqlite3 '$d/run.db' <'$roteiro1'")
    m=$(mede "$base" sh -c "sqlite3 '$d/run.db' <'$roteiro2'")
    [ "$r" = 0 ] && continue
    nosso+=("$c"); processo+=("$p"); um+=("$l"); dois+=("$m")
  done
}
mediana() { python3 -c 'import sys, statistics; print(statistics.median(float(x) for x in sys.argv[1:]))' "$@"; }

IFS=',' read -ra tamanhos <<<"$linhas"
saida="$here/bench/results/efetivacao-fechamento.md"
fechamentos=()
{
  echo "# Effectuation and closing of a month against the shell"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M') UTC."
  echo "Shared with other builds while it ran (load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)): compare ratios, not absolute times."
  echo "$rodadas rounds after one warm-up, the three alternating in each round, each on a fresh copy; medians in ms."
  echo
  echo "| linhas | lotes | janela: o clique (ms) | janela: processo inteiro (ms) | sqlite3 por lote (ms) | sqlite3 mês inteiro (ms) | clique / por lote | clique / mês inteiro |"
  echo "|---|---|---|---|---|---|---|---|"
} >"$saida.tmp"
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  mkdir -p "$d"
  [ -f "$d/zeko.db" ] || "$binario" gera --pasta "$d" --linhas "$n" >/dev/null
  # A company with a year of entries has its accounting calendar: the base of the
  # effectuation holds it, so that no run writes it (the first effectuation of a
  # company writes one row per month, each its own commit).
  cp "$d/zeko.db" "$d/base-efetiva.db"
  sqlite3 "$d/base-efetiva.db" "WITH RECURSIVE M(D) AS (SELECT '2024-01-01' UNION ALL SELECT date(D, '+1 month') FROM M WHERE D < '2035-12-01') INSERT OR IGNORE INTO CALECONTABIL (PERIODO) SELECT strftime('%Y%m', D) FROM M"
  "$binario" sql-efetiva-lotes --banco "$d/zeko.db" --mes 2025-01 >"$d/lotes.sql" 2>/dev/null
  "$binario" sql-efetiva --mes 2025-01 >"$d/mes.sql"
  # The three leave the same balances before anything is timed.
  for s in lotes mes; do
    cp "$d/base-efetiva.db" "$d/$s.db"; sqlite3 "$d/$s.db" <"$d/$s.sql" >/dev/null
  done
  cp "$d/base-efetiva.db" "$d/nosso.db"
  "$binario" efetiva --banco "$d/nosso.db" --mes 2025-01 >/dev/null 2>&1
  "$binario" confere --banco "$d/nosso.db" --outro "$d/lotes.db" 2>/dev/null
  "$binario" confere --banco "$d/nosso.db" --outro "$d/mes.db" 2>/dev/null
  lotes=$(grep -c '^BEGIN' "$d/lotes.sql")
  alterna "$d/base-efetiva.db" 's/.* in \([0-9.]*\) ms/\1/p' "$d/lotes.sql" "$d/mes.sql" \
    "$binario" efetiva --banco "$d/run.db" --mes 2025-01
  a=$(mediana "${nosso[@]}"); b=$(mediana "${processo[@]}"); c=$(mediana "${um[@]}"); e=$(mediana "${dois[@]}")
  python3 -c "import sys; a,b,c,e=map(float,sys.argv[3:]); print(f'| {sys.argv[1]} | {sys.argv[2]} | {a:.0f} | {b:.0f} | {c:.0f} | {e:.0f} | {a/c:.2f} | {a/e:.2f} |')" \
    "$n" "$lotes" "$a" "$b" "$c" "$e" >>"$saida.tmp"

  # Closing January on the year with every month effectuated.
  [ -f "$d/efetivado.db" ] || {
    cp "$d/zeko.db" "$d/efetivado.db"
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
      "$binario" sql-efetiva --mes "2025-$m" | sqlite3 "$d/efetivado.db"
    done
  }
  "$binario" sql-fecha-capturado --banco "$d/efetivado.db" --mes 2025-01 >"$d/fecha-capturado.sql" 2>/dev/null
  "$binario" sql-fecha --mes 2025-01 --ultimo 2025-12 >"$d/fecha-mes-a-mes.sql"
  cp "$d/efetivado.db" "$d/a.db"; cp "$d/efetivado.db" "$d/b.db"
  "$binario" fecha --banco "$d/a.db" --mes 2025-01 >/dev/null 2>&1
  sqlite3 "$d/b.db" <"$d/fecha-mes-a-mes.sql" >/dev/null
  "$binario" confere --banco "$d/a.db" --outro "$d/b.db" 2>/dev/null
  alterna "$d/efetivado.db" 's/closed in \([0-9.]*\) ms/\1/p' "$d/fecha-capturado.sql" "$d/fecha-mes-a-mes.sql" \
    "$binario" fecha --banco "$d/run.db" --mes 2025-01
  a=$(mediana "${nosso[@]}"); b=$(mediana "${processo[@]}"); c=$(mediana "${um[@]}"); e=$(mediana "${dois[@]}")
  fechamentos+=("$(python3 -c "import sys; a,b,c,e=map(float,sys.argv[2:]); print(f'| {sys.argv[1]} | {a:.0f} | {b:.0f} | {c:.0f} | {e:.0f} | {a/c:.2f} | {a/e:.2f} |')" "$n" "$a" "$b" "$c" "$e")")
done
{
  echo
  echo "Closing January (rebuilds January to December), the year with every month effectuated:"
  echo
  echo "| linhas | nosso: o fechamento (ms) | nosso: processo inteiro (ms) | sqlite3, as mesmas instruções (ms) | sqlite3 mês a mês pela visão (ms) | nosso / mesmas | nosso / mês a mês |"
  echo "|---|---|---|---|---|---|---|"
  for f in "${fechamentos[@]}"; do echo "$f"; done
} >>"$saida.tmp"
mv "$saida.tmp" "$saida"
echo "-> $saida"
cat "$saida"
