# Sourced by the bench scripts whose base is a company with a year of entries.

# The accounting calendar (CALECONTABIL) of the embedded file $1 filled from
# month $2 ("YYYY-MM-01") to December 2035, as a company in use has it: the
# first effectuation of a company with none writes one row a month, each its
# own commit, which is no part of posting a month.
calendario_preenchido() {
  sqlite3 "$1" "WITH RECURSIVE M(D) AS (SELECT '$2' UNION ALL SELECT date(D, '+1 month') FROM M WHERE D < '2035-12-01') INSERT OR IGNORE INTO CALECONTABIL (PERIODO) SELECT strftime('%Y%m', D) FROM M"
}

# The batches of company 01, plan 001, whose earliest line lies on or after $2
# and before $3, reopened in the embedded file $1 (a year effectuated): the
# month rule's bases, a month open alone or with the year ahead of it.
reabre() {
  sqlite3 "$1" "UPDATE LOTECONTABIL SET PROCESSADO = 'N', MATREFE = NULL, EFETIVADO = NULL WHERE CODIGOEMP = '01' \
AND CODIGOPLANO = '001' AND CODIGOLOTE IN (SELECT CODIGOLOTE FROM LOTEDETALHE WHERE CODIGOEMP = '01' AND \
CODIGOPLANO = '001' GROUP BY CODIGOLOTE HAVING MIN(DATALANCAMENTO) >= '$2' AND MIN(DATALANCAMENTO) < '$3')"
}
