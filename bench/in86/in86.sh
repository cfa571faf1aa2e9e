#!/usr/bin/env bash
# The IN86 accounting files of a year (staging, the four files and their
# listings) beside the sqlite3 shell's export of the same entry lines with their
# history, each with its peak memory. Writes bench/results/in86.md. Usage:
#   bench/in86/in86.sh [--linhas 1000000] [--pasta DIR]
# A folder that already holds the size's data (n<lines>/zeko.db) is reused.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/bench/comum/dados.sh"
linhas=1000000
pasta=""
le_linhas_pasta "$@"
constroi_bench zeko-bench-contabil zeko-bench-in86
export QT_QPA_PLATFORM=offscreen
pasta_de_trabalho

d="$pasta/n$linhas"
mkdir -p "$d"
[ -f "$d/zeko.db" ] || "$ZEKO_BENCH_BIN/zeko-bench-contabil" gera --pasta "$d" --linhas "$linhas" >/dev/null
mkdir -p "$d/shell" "$d/in86"
cp "$d/zeko.db" "$d/in86.db"

# The shell's export: the year's entry lines with their history, in file order,
# written by `.once` to a file (the dot command and the SELECT go in as two
# arguments: as one, the shell refuses the dot command's extra words).
exporta="SELECT D.DATALANCAMENTO, D.CODIGOCONTA, D.APLICACAO, D.VALOR, D.SINAL, D.CODIGOLOTE, D.LINHALOTE, H.HISTORICO
FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE
WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01' AND D.VALOR <> 0
ORDER BY D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO;"
rm -f "$d/shell/lanc.txt"
shell_ms=$(ms sqlite3 "$d/zeko.db" ".once $d/shell/lanc.txt" "$exporta")
shell_kb=$(memoria sqlite3 "$d/zeko.db" ".once $d/shell/lanc.txt" "$exporta")
# The export must have written every entry line (one history line each here).
exportadas=$(wc -l <"$d/shell/lanc.txt")
esperadas=$(sqlite3 "$d/zeko.db" "SELECT COUNT(*) FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01' AND D.DATALANCAMENTO < '2026-01-01' AND D.VALOR <> 0")
if [ "$exportadas" != "$esperadas" ] || [ "$exportadas" = 0 ]; then
  echo "the shell's export wrote $exportadas lines of $esperadas" >&2
  exit 1
fi

# The shell doing our staging of the entries: the same INSERT ... SELECT with
# SQLite's own functions in place of those our layer registers (RPAD, TO_CHAR).
b28=$(printf '%28s' '') b12=$(printf '%12s' '') b150=$(printf '%150s' '')
larg() { echo "substr(COALESCE($1, '') || '$2', 1, ${#2})"; }
estagio="BEGIN;
DELETE FROM TFCtbLanc WHERE CODIGOEMP = '01';
INSERT INTO TFCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, NUMEROARQUIVO, NUMEROLANC, HISTORICO)
SELECT D.CODIGOEMP, strftime('%Y%m%d', D.DATALANCAMENTO), $(larg "TRIM(D.CODIGOCONTA)" "$b28"), $(larg "TRIM(D.APLICACAO)" "$b28"), '$b28', D.VALOR,
 COALESCE(TRIM(D.SINAL), ''), $(larg "TRIM(D.CODIGOLOTE)" "$b12"), $(larg "TRIM(D.LINHALOTE)" "$b12"),
 $(larg "(SELECT GROUP_CONCAT(J, '') FROM (SELECT H.HISTORICO AS J FROM LOTEHISTORICO H WHERE H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE ORDER BY H.LINHAHISTORICO) Z)" "$b150")
FROM LOTEDETALHE D WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND D.DATALANCAMENTO >= '2025-01-01 00:00:00' AND D.DATALANCAMENTO < '2026-01-01 00:00:00' AND D.VALOR <> 0
ORDER BY D.CODIGOLOTE, D.LINHALOTE;
COMMIT;"
cp "$d/zeko.db" "$d/shell.db"
estagio_ms=$(ms sqlite3 "$d/shell.db" "$estagio")

saida="$(/usr/bin/time -f "pico_kb %M" "$ZEKO_BENCH_BIN/zeko-bench-in86" --banco "$d/in86.db" --saida "$d/in86/arq.txt" 2>&1)"
echo "$saida"
echo "$saida" | grep -q "gravacao_ms" || { echo "zeko-bench-in86 printed no figures" >&2; exit 1; }
# Both stagings must hold the same rows, byte for byte.
consulta="SELECT CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, typeof(VALOR), SINAL,
 NUMEROARQUIVO, NUMEROLANC, HISTORICO FROM TFCtbLanc ORDER BY CODIGOEMP, NUMEROARQUIVO, NUMEROLANC"
if [ "$(sqlite3 "$d/in86.db" "$consulta" | md5sum)" != "$(sqlite3 "$d/shell.db" "$consulta" | md5sum)" ]; then
  echo "the shell's staging and ours differ" >&2
  exit 1
fi
valor() { echo "$saida" | tr ' ' '\n' | grep -A1 "^$1\$" | tail -1; }
total=$(($(valor preparo_ms) + $(valor montagem_ms) + $(valor gravacao_ms)))
{
  echo "# IN86 accounting files of a year"
  echo
  echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d); load average $(cut -d' ' -f1 /proc/loadavg) (shared with other builds)."
  echo "$linhas entry lines of 2025 (bench/contabil's data); one run each."
  echo
  echo "| | time (ms) | peak memory (KB) |"
  echo "|---|---|---|"
  echo "| the sqlite3 shell's export of the entry lines with history | $shell_ms | $shell_kb |"
  echo "| the sqlite3 shell's staging of the entries (the same INSERT ... SELECT, one transaction; same rows) | $estagio_ms | |"
  echo "| our staging (one transaction: $(valor lancamentos) entries, $(valor saldos) balances, $(valor contas) accounts), and its ratio to the shell's staging | $(valor preparo_ms) ($(python3 -c "print(f'{$(valor preparo_ms)/max($estagio_ms,1):.2f}x')")) | $(valor pico_kb) |"
  echo "| our four files built in working files (Lanc $(valor Lanc) records) | $(valor montagem_ms) | (same process) |"
  echo "| our final files and listings written | $(valor gravacao_ms) | (same process) |"
  echo "| ours in all, and its ratio to the shell's export | $total ($(python3 -c "print(f'{$total/max($shell_ms,1):.1f}x')")) | |"
} > "$here/bench/results/in86.md"
cat "$here/bench/results/in86.md"
