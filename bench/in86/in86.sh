#!/usr/bin/env bash
# The IN86 accounting files of a year (staging, the four files and their
# listings) beside the sqlite3 shell's export of the same entry lines with their
# history and the shell's own staging of them, each with its peak memory.
# First a run of each that is checked: the shell's export wrote every line, and the
# rows our run staged (into its connection's own tables, written out by the run
# itself) are the shell's staging byte for byte. Then --rodadas rounds (default 3)
# of the three, each on a fresh copy of the data, in the opposite order every other
# round; medians, and each ratio the median of the rounds' own. Writes
# bench/results/in86.md. Usage:
#   bench/in86/in86.sh [--linhas 1000000] [--pasta DIR] [--rodadas 3]
# A folder that already holds the size's data (n<lines>/zeko.db, efetivado.db) is reused.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
rodadas=3
le_linhas_pasta "$@"
constroi_bench zeko-bench-contabil zeko-bench-in86
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho

d="$pasta/n$linhas"
# The files carry effectuated batches only: the year with every month effectuated.
dados_efetivados "$d"
# The months closed, as the program keeps them: the set's check holds each
# month's opening to the month before's closing.
dados_fechados "$d"
base="$d/fechado.db"
mkdir -p "$d/shell" "$d/in86"
cp "$base" "$d/in86.db"

# The shell's export: the year's entry lines with their history, in file order,
# written by `.once` to a file (the dot command and the SELECT go in as two
# arguments: as one, the shell refuses the dot command's extra words).
exporta="SELECT D.DATALANCAMENTO, D.CODIGOCONTA, D.APLICACAO, D.VALOR, D.SINAL, D.CODIGOLOTE, D.LINHALOTE, H.HISTORICO
FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE
WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01' AND D.VALOR <> 0
ORDER BY D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO;"
rm -f "$d/shell/lanc.txt"
ms sqlite3 "$base" ".once $d/shell/lanc.txt" "$exporta" >/dev/null
shell_kb=$(memoria sqlite3 "$base" ".once $d/shell/lanc.txt" "$exporta")
# The export must have written every entry line (one history line each here).
exportadas=$(wc -l <"$d/shell/lanc.txt")
esperadas=$(sqlite3 "$base" "SELECT COUNT(*) FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01' AND D.VALOR <> 0")
if [ "$exportadas" != "$esperadas" ] || [ "$exportadas" = 0 ]; then
  echo "the shell's export wrote $exportadas lines of $esperadas" >&2
  exit 1
fi

# The shell doing our staging of the entries: the same INSERT ... SELECT with
# SQLite's own functions in place of those our layer registers (RPAD, TO_CHAR),
# the lines of effectuated batches, each marked "E" when its batch is the annual closing's.
b28=$(printf '%28s' '') b12=$(printf '%12s' '') b150=$(printf '%150s' '')
larg() { echo "substr(COALESCE($1, '') || '$2', 1, ${#2})"; }
estagio="BEGIN;
DELETE FROM TFCtbLanc WHERE CODIGOEMP = '01';
INSERT INTO TFCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, NUMEROARQUIVO, NUMEROLANC, HISTORICO, INDLANCAMENTO)
SELECT D.CODIGOEMP, strftime('%Y%m%d', D.DATALANCAMENTO), $(larg "TRIM(D.CODIGOCONTA)" "$b28"), $(larg "TRIM(D.APLICACAO)" "$b28"), '$b28', D.VALOR,
 COALESCE(TRIM(D.SINAL), ''), $(larg "TRIM(D.CODIGOLOTE)" "$b12"), $(larg "TRIM(D.LINHALOTE)" "$b12"),
 $(larg "(SELECT GROUP_CONCAT(J, '') FROM (SELECT H.HISTORICO AS J FROM LOTEHISTORICO H WHERE H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE ORDER BY H.LINHAHISTORICO) Z)" "$b150"),
 CASE WHEN EXISTS (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = D.CODIGOEMP AND B.CODIGOPLANO = D.CODIGOPLANO AND B.CODIGOLOTE = D.CODIGOLOTE AND B.LOTEENCANUAL = 'S') THEN 'E' ELSE 'N' END
FROM LOTEDETALHE D WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01 00:00:00' AND D.DATALANCAMENTO < '2026-01-01 00:00:00' AND D.VALOR <> 0
 AND EXISTS (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = D.CODIGOEMP AND B.CODIGOPLANO = D.CODIGOPLANO AND B.CODIGOLOTE = D.CODIGOLOTE AND B.PROCESSADO = 'S')
ORDER BY D.CODIGOLOTE, D.LINHALOTE;
COMMIT;"
cp "$base" "$d/shell.db"
ms sqlite3 "$d/shell.db" "$estagio" >/dev/null

# Ours, checked: the rows it staged, written out by the run before its tables go, are
# the shell's staging, byte for byte (the amount's storage class included).
consulta="SELECT CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, typeof(VALOR), SINAL,
 NUMEROARQUIVO, NUMEROLANC, HISTORICO, INDLANCAMENTO FROM TFCtbLanc ORDER BY CODIGOEMP, NUMEROARQUIVO, NUMEROLANC"
"$ZEKO_BENCH_BIN/zeko-bench-in86" --banco "$d/in86.db" --saida "$d/in86/arq.txt" --estagio "$d/estagio-nosso.txt" >/dev/null
sqlite3 "$d/shell.db" "$consulta" >"$d/estagio-shell.txt"
estagiadas=$(wc -l <"$d/estagio-shell.txt")
if [ "$estagiadas" = 0 ] || ! cmp -s "$d/estagio-nosso.txt" "$d/estagio-shell.txt"; then
  echo "the shell's staging ($estagiadas rows) and ours ($(wc -l <"$d/estagio-nosso.txt") rows) differ" >&2
  diff "$d/estagio-nosso.txt" "$d/estagio-shell.txt" | head -6 >&2
  exit 1
fi
resumo_estagio="$(md5sum <"$d/estagio-nosso.txt" | cut -c1-32), $estagiadas rows"
rm -f "$d/estagio-nosso.txt" "$d/estagio-shell.txt"

valor() { echo "$saida" | tr ' ' '\n' | grep -A1 "^$1\$" | tail -1; }
# The three in the round's order, each on a fresh copy; $saida is ours's output.
exportacao() { rm -f "$d/shell/lanc.txt"; x=$(ms sqlite3 "$base" ".once $d/shell/lanc.txt" "$exporta"); }
estagio_shell() { cp "$base" "$d/shell.db"; y=$(ms sqlite3 "$d/shell.db" "$estagio"); }
nosso() {
  cp "$base" "$d/in86.db"
  saida="$(/usr/bin/time -f "pico_kb %M" "$ZEKO_BENCH_BIN/zeko-bench-in86" --banco "$d/in86.db" --saida "$d/in86/arq.txt" 2>&1)" ||
    { echo "zeko-bench-in86 falhou: $saida" >&2; exit 1; }
  echo "$saida" | grep -q "gravacao_ms" || { echo "zeko-bench-in86 printed no figures" >&2; exit 1; }
}
exp_=(); est_=(); prep_=(); mont_=(); grav_=(); tot_=(); pico_=(); r_est=(); r_tot=()
for r in $(seq 1 "$rodadas"); do
  if [ $((r % 2)) = 1 ]; then exportacao; estagio_shell; nosso; else nosso; estagio_shell; exportacao; fi
  p=$(valor preparo_ms); m=$(valor montagem_ms); g=$(valor gravacao_ms); t=$((p + m + g))
  echo "   rodada $r: exportação $x, estágio do shell $y, nosso estágio $p, arquivos $m, gravação $g"
  exp_+=("$x"); est_+=("$y"); prep_+=("$p"); mont_+=("$m"); grav_+=("$g"); tot_+=("$t"); pico_+=("$(valor pico_kb)")
  r_est+=("$(razao "$p" "$y")"); r_tot+=("$(razao "$t" "$x")")
done
{
  echo "# IN86 accounting files of a year"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M') UTC; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end (shared with other builds)."
  echo "$linhas entry lines of 2025 (bench/contabil's data). Medians of $rodadas rounds of the three runs, each on"
  echo "a fresh copy, in the opposite order every other round; each ratio is the median of the rounds' own."
  echo "Our staged rows (written out by our run) are the shell's staging byte for byte: md5 $resumo_estagio."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| the sqlite3 shell's export of the entry lines with history | $(mediana "${exp_[@]}") | $shell_kb |"
  echo "| the sqlite3 shell's staging of the entries (the same INSERT ... SELECT, one transaction; same rows) | $(mediana "${est_[@]}") | |"
  echo "| our staging (one transaction: $(valor lancamentos) entries, $(valor saldos) balances, $(valor contas) accounts), and its ratio to the shell's staging | $(mediana "${prep_[@]}") ($(mediana "${r_est[@]}")x) | $(mediana "${pico_[@]}") |"
  echo "| our four files built in working files (Lanc $(valor Lanc) records) | $(mediana "${mont_[@]}") | (same process) |"
  echo "| our final files and listings written | $(mediana "${grav_[@]}") | (same process) |"
  echo "| ours in all, and its ratio to the shell's export | $(mediana "${tot_[@]}") ($(mediana "${r_tot[@]}")x) | |"
} > "$here/bench/results/in86.md"
cat "$here/bench/results/in86.md"
