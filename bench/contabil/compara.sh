#!/usr/bin/env bash
# The accounting core side by side with the same work done by the sqlite3 shell
# and by the ledger tools, timed by hyperfine in one run per pair; writes
# bench/results/contabil-<lines>.md. Usage:
#   bench/contabil/compara.sh [--linhas 100000,1000000] [--execucoes 5] [--pasta DIR] [--binario PROG] [--fumaca]
# --fumaca: the smallest size, one run each, no results file (the ctest smoke test).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
linhas="100000,1000000"
execucoes=5
pasta=""
binario=""
fumaca=0
while [ $# -gt 0 ]; do
  case "$1" in
    --linhas) linhas="$2"; shift 2 ;;
    --execucoes) execucoes="$2"; shift 2 ;;
    --pasta) pasta="$2"; shift 2 ;;
    --binario) binario="$2"; shift 2 ;;
    --fumaca) fumaca=1; linhas=2400; execucoes=1; shift ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
for p in sqlite3 hledger ledger hyperfine python3 xvfb-run xdotool; do
  command -v "$p" >/dev/null || { echo "falta o programa $p (apt-get install $p)" >&2; exit 1; }
done
if [ -z "$binario" ]; then
  source "$here/scripts/build-env.sh"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target zeko-bench-contabil zeko-bench-janela-minima ZekoCtb zeko-banco --parallel 4 >/dev/null
  binario="$build/bin/zeko-bench-contabil"
fi
binario="$(cd "$(dirname "$binario")" && pwd)/$(basename "$binario")"
export QT_QPA_PLATFORM=offscreen
temporaria=""
if [ -z "$pasta" ]; then temporaria="$(mktemp -d)"; pasta="$temporaria"; fi
trap '[ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT

# hyperfine's JSON -> one markdown row per command: mean, its ratio to the first.
linhas_tabela() {
  python3 - "$1" "$2" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
base = r[0]["mean"]
for x in r:
    print(f"| {sys.argv[2]} | {x['command']} | {x['mean']*1000:.1f} | {x['stddev']*1000 if x.get('stddev') else 0:.1f} | {x['mean']/base:.2f} |")
PY
}

# Peak memory (kB) of one run of a command.
# Peak memory in KB; a run that fails fails the script (taken into a variable
# of its own, where `set -e` sees it).
memoria() {
  local saida
  saida=$(/usr/bin/time -f "%M" "$@" 2>&1 >/dev/null) || { echo "falhou: $* $saida" >&2; return 1; }
  echo "$saida" | tail -1
}

IFS=',' read -ra tamanhos <<<"$linhas"
for n in "${tamanhos[@]}"; do
  d="$pasta/n$n"
  mkdir -p "$d"
  echo "== $n linhas: gerando em $d"
  "$binario" gera --pasta "$d" --linhas "$n"
  # Every month effectuated by the shell's script: the base of the ledger and the closing.
  cp "$d/zeko.db" "$d/efetivado.db"
  for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
    "$binario" sql-efetiva --mes "2025-$m" | sqlite3 "$d/efetivado.db"
  done
  conta="$(sqlite3 "$d/zeko.db" "SELECT CODIGOCONTA FROM PLANODETALHE WHERE GRAU = 5 ORDER BY CODIGOCONTA LIMIT 1")"
  "$binario" sql-efetiva --mes 2025-01 >"$d/efetiva.sql"
  "$binario" sql-fecha --mes 2025-01 --ultimo 2025-12 >"$d/fecha.sql"
  "$binario" sql-razao --conta "$conta" >"$d/razao.sql"
  "$binario" sql-balancete --banco "$d/efetivado.db" --mes 2025-03 >"$d/balancete.sql"

  # Our effectuation and the script must leave the same balances before either is timed.
  cp "$d/zeko.db" "$d/a.db"; cp "$d/zeko.db" "$d/b.db"
  "$binario" efetiva --banco "$d/a.db" --mes 2025-01 >/dev/null
  sqlite3 "$d/b.db" <"$d/efetiva.sql"
  "$binario" confere --banco "$d/a.db" --outro "$d/b.db"
  cp "$d/efetivado.db" "$d/a.db"; cp "$d/efetivado.db" "$d/b.db"
  "$binario" fecha --banco "$d/a.db" --mes 2025-01
  sqlite3 "$d/b.db" <"$d/fecha.sql"
  "$binario" confere --banco "$d/a.db" --outro "$d/b.db"
  rm -f "$d"/a.db* "$d"/b.db*

  restaura_base="cp $d/zeko.db $d/run.db; rm -f $d/run.db-wal $d/run.db-shm"
  restaura_efetivado="cp $d/efetivado.db $d/run.db; rm -f $d/run.db-wal $d/run.db-shm"
  h=(hyperfine --style basic --runs "$execucoes")
  "${h[@]}" --prepare "$restaura_base" --export-json "$d/efetiva.json" \
    -n "efetivação (nossa)" "$binario efetiva --banco $d/run.db --mes 2025-01" \
    -n "efetivação (sqlite3)" "sqlite3 $d/run.db < $d/efetiva.sql"
  "${h[@]}" --prepare "$restaura_efetivado" --export-json "$d/fecha.json" \
    -n "fechamento (nosso)" "$binario fecha --banco $d/run.db --mes 2025-01" \
    -n "fechamento (sqlite3)" "sqlite3 $d/run.db < $d/fecha.sql"
  "${h[@]}" --export-json "$d/razao.json" \
    -n "razão de uma conta (nosso)" "$binario razao --banco $d/efetivado.db --conta $conta" \
    -n "razão de uma conta (sqlite3)" "sqlite3 $d/efetivado.db < $d/razao.sql"
  "${h[@]}" --export-json "$d/balancete.json" \
    -n "balancete do mês (nosso)" "$binario balancete --banco $d/efetivado.db --mes 2025-03" \
    -n "balancete do mês (sqlite3, as mesmas instruções)" "sqlite3 $d/efetivado.db < $d/balancete.sql" \
    -n "balanço do mês (hledger)" "hledger -f $d/diario.journal balance -p 2025-03" \
    -n "balanço do mês (ledger)" "ledger -f $d/diario.journal balance -p 2025/03"

  # What every one of our figures carries besides the work: the process, Qt and the session.
  "${h[@]}" --export-json "$d/processo.json" \
    -n "iniciar e abrir o banco (nosso)" "$binario abre --banco $d/efetivado.db" \
    -n "iniciar e abrir o banco (sqlite3)" "sqlite3 $d/efetivado.db 'SELECT 1' >/dev/null"

  # Start-up to the main window, by the launcher's command line, on a fresh database.
  inicio="$d/inicio"
  rm -rf "$inicio"; mkdir -p "$inicio"
  bin="$(dirname "$binario")"
  cp "$bin/ZekoCtb" "$bin/zeko-banco" "$inicio/"
  (cd "$inicio" && ./zeko-banco criar >/dev/null)
  linha="$(printf '%-20s%-2s%-8s%-15s' ZEKO.INI 01 '' ADMIN)"
  (cd "$inicio" && QT_QPA_PLATFORM=xcb xvfb-run -a "${h[@]}" --export-json "$d/inicio.json" \
    -n "início até a janela principal (ZekoCtb)" "$here/bench/contabil/ate-janela.sh 'Versão' ./ZekoCtb '$linha'" \
    -n "início até a janela (programa Qt mínimo)" "$here/bench/contabil/ate-janela.sh 'Janela Minima' $bin/zeko-bench-janela-minima")

  [ "$fumaca" = 1 ] && continue
  mkdir -p "$here/bench/results"
  saida="$here/bench/results/contabil-$n.md"
  kb_razao=$(memoria "$binario" razao --banco "$d/efetivado.db" --conta "$conta")
  kb_balancete=$(memoria "$binario" balancete --banco "$d/efetivado.db" --mes 2025-03)
  {
    echo "# Accounting core, $n entry lines"
    echo
    echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)."
    echo "hyperfine, $execucoes runs each; each process starts, opens the database and does the work."
    echo "Load average when the results were written: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine shows here)."
    echo
    echo "| medida | comando | média (ms) | desvio (ms) | razão ao primeiro |"
    echo "|---|---|---|---|---|"
    for f in processo efetiva fecha razao balancete inicio; do linhas_tabela "$d/$f.json" "$f"; done
    echo
    echo "Peak memory (kB): ledger of one account $kb_razao, trial balance of a month $kb_balancete."
  } >"$saida"
  echo "-> $saida"
done
