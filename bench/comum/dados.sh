# Sourced by the bench scripts that run on their own (bench/livro, bench/ecd,
# bench/in86): their options, their programs, their folder and the data they
# share. $here is the source folder.

# --linhas N, --pasta DIR and --rodadas R into $linhas, $pasta and $rodadas
# (their defaults set before); any other option stops the script.
le_linhas_pasta() {
  while [ $# -gt 0 ]; do
    case "$1" in
      --linhas) linhas="$2"; shift 2 ;;
      --pasta) pasta="$2"; shift 2 ;;
      --rodadas) rodadas="$2"; shift 2 ;;
      *) echo "opção desconhecida: $1" >&2; exit 2 ;;
    esac
  done
}

# The bench programs named, built unless ZEKO_BENCH_BIN already names a folder
# that holds them; ZEKO_BENCH_BIN then names the folder.
constroi_bench() {
  if [ -z "${ZEKO_BENCH_BIN:-}" ]; then
    source "$here/scripts/build-env.sh"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" --target "$@" --parallel 2 >/dev/null
    ZEKO_BENCH_BIN="$build/bin"
  fi
}

# The folder of the data: $pasta, or a temporary one removed on exit.
pasta_de_trabalho() {
  temporaria=""
  if [ -z "$pasta" ]; then temporaria="$(mktemp -d)"; pasta="$temporaria"; fi
  trap '[ -n "$temporaria" ] && rm -rf "$temporaria"' EXIT
}

# bench/contabil's data of $linhas lines in folder $1 (zeko.db), every batch
# of 2025 effectuated (efetivado.db); a folder that holds either file already
# keeps it, and efetivado.db is made from the zeko.db there.
dados_efetivados() {
  local d="$1" contabil="$ZEKO_BENCH_BIN/zeko-bench-contabil" m
  mkdir -p "$d"
  if [ ! -f "$d/efetivado.db" ]; then
    [ -f "$d/zeko.db" ] || "$contabil" gera --pasta "$d" --linhas "$linhas" >/dev/null
    cp "$d/zeko.db" "$d/efetivado.tmp"
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
      "$contabil" sql-efetiva --mes "2025-$m" | sqlite3 "$d/efetivado.tmp"
    done
    mv "$d/efetivado.tmp" "$d/efetivado.db"
  fi
}

# The effectuated year of folder $1 with its months closed from January
# (fechado.db), as the program's closing rebuilds them, each month opening with
# the month before's closing: the statutory files' checks hold that, and the
# program never effectuates a month while the month before is open. Made once.
dados_fechados() {
  local d="$1"
  [ -f "$d/fechado.db" ] && return 0
  cp "$d/efetivado.db" "$d/fechado.tmp"
  "$ZEKO_BENCH_BIN/zeko-bench-contabil" sql-fecha --mes 2025-01 --ultimo 2025-12 | sqlite3 "$d/fechado.tmp"
  mv "$d/fechado.tmp" "$d/fechado.db"
}

# A command's time in milliseconds and its peak memory in KB (output dropped).
# A command that fails fails them, and so the script: a baseline that did not
# run must never be a figure. Take each into a variable of its own
# (x=$(ms ...)), where `set -e` sees the failure.
ms() {
  local a b
  a=$(date +%s%N)
  "$@" >/dev/null || { echo "falhou ($?): $*" >&2; return 1; }
  b=$(date +%s%N)
  echo $(((b - a) / 1000000))
}
memoria() {
  local saida
  saida=$(/usr/bin/time -f "%M" "$@" 2>&1 >/dev/null) || { echo "falhou: $* $saida" >&2; return 1; }
  echo "$saida" | tail -1
}

# The median of the numbers given.
mediana() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# a / b with two decimals.
razao() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / (b > 0 ? b : 1)}'; }
# The machine and its load, for a results page.
maquina() {
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M') UTC; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end (the machine is shared with other builds)."
}
