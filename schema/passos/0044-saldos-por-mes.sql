-- The balance rows stored by month within the plan: a batch's effectuation
-- writes the month's rows of the accounts it posts, and in a file whose years of
-- balances were loaded account by account (a migration from another system)
-- each of those rows lay on a page of its own, so every batch wrote about one
-- page per account. Keyed (company, plan, month, account) and stored in its key's
-- order, a month's rows lie together however they were loaded. The old key's
-- order stays as an index for the reads by account; the key, the same columns,
-- keeps the rows unique and is the upserts' conflict target. The index is not
-- UNIQUE: an upsert probes every unique index, one page of it per account
-- posted. The key is named so that the server's does not take the interim
-- table's name. The views over the table are dropped and made again around the
-- rebuild (the server refuses to drop a table a view reads).
DROP VIEW VIEWSALDOANTENC;
DROP VIEW VIEWSALDOANTENCDET;
DROP VIEW VIEWSALDOCONTABIL;

CREATE TABLE SALDOCONTABIL_NOVA (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGOPLANO CHAR(3) NOT NULL,
    CODIGOCONTA CHAR(10) NOT NULL,
    MES DATE NOT NULL,
    SALDOANTERIOR NUMERIC(15,2),
    DEBITO NUMERIC(15,2),
    CREDITO NUMERIC(15,2),
    CONSTRAINT SALDOCONTABIL_CHAVE PRIMARY KEY (CODIGOEMP, CODIGOPLANO, MES, CODIGOCONTA)
) WITHOUT ROWID;

INSERT INTO SALDOCONTABIL_NOVA (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)
SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL
ORDER BY CODIGOEMP, CODIGOPLANO, MES, CODIGOCONTA;

DROP TABLE SALDOCONTABIL;
ALTER TABLE SALDOCONTABIL_NOVA RENAME TO SALDOCONTABIL;

CREATE INDEX SALDOCONTABIL_CONTA ON SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES);
CREATE INDEX SALDOCONTABIL_MES ON SALDOCONTABIL (CODIGOEMP, MES);
CREATE INDEX SALDOCONTABIL_ZERADO ON SALDOCONTABIL (CODIGOEMP)
    WHERE DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0;

-- The embedded planner's figures for the new shape, as a large company's ten
-- years would give them (two plans of 2,500 accounts, 120 months, nearly no
-- all-zero row). Without them the all-zero delete reads the key (every row of
-- the company) instead of its partial index. The second ANALYZE of the schema
-- table makes this connection read the figures now.
ANALYZE sqlite_schema;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('SALDOCONTABIL', 'SALDOCONTABIL', '600000 600000 300000 2500 1'),
    ('SALDOCONTABIL', 'SALDOCONTABIL_CONTA', '600000 600000 300000 120 1'),
    ('SALDOCONTABIL', 'SALDOCONTABIL_MES', '600000 600000 5000'),
    ('SALDOCONTABIL', 'SALDOCONTABIL_ZERADO', '1 1');
ANALYZE sqlite_schema;

-- The views as the base made them. Views over the monthly balances that the
-- closing, the statutory files and the trial balances read. MES is the month as "YYYYMM" text; it also equals
-- the number YYYYMM in a comparison. Amounts are added with the database's
-- exact SUM, never with "+" on stored amounts, so no binary fraction creeps in.

-- The month's balances rebuilt: the opening is the closing balance of the
-- month before as stored (opening + debits - credits); debits and credits are
-- the lines of effectuated batches dated in the month. Closing a month inserts
-- these rows for it and for the month after.
CREATE VIEW VIEWSALDOCONTABIL AS
SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, CAST(MESTEXTO AS TEXT) AS MES,
       SUM(SALDOANTERIOR) AS SALDOANTERIOR, SUM(DEBITO) AS DEBITO, SUM(CREDITO) AS CREDITO
FROM (
    SELECT S.CODIGOEMP, S.CODIGOPLANO, S.CODIGOCONTA, strftime('%Y%m', S.MES, '+1 month') AS MESTEXTO,
           S.SALDOANTERIOR AS SALDOANTERIOR, 0 AS DEBITO, 0 AS CREDITO
    FROM SALDOCONTABIL S
    UNION ALL
    SELECT S.CODIGOEMP, S.CODIGOPLANO, S.CODIGOCONTA, strftime('%Y%m', S.MES, '+1 month'), S.DEBITO, 0, 0
    FROM SALDOCONTABIL S
    UNION ALL
    SELECT S.CODIGOEMP, S.CODIGOPLANO, S.CODIGOCONTA, strftime('%Y%m', S.MES, '+1 month'), -S.CREDITO, 0, 0
    FROM SALDOCONTABIL S
    UNION ALL
    SELECT L.CODIGOEMP, L.CODIGOPLANO, L.CODIGOCONTA, strftime('%Y%m', L.DATALANCAMENTO), 0,
           CASE WHEN L.SINAL = 'D' THEN L.VALOR ELSE 0 END, CASE WHEN L.SINAL = 'D' THEN 0 ELSE L.VALOR END
    FROM LOTEDETALHE L, LOTECONTABIL B
    WHERE B.CODIGOEMP = L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE
      AND B.PROCESSADO = 'S'
)
GROUP BY CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MESTEXTO;

-- The stored month without the effectuated annual-closing batches dated in it:
-- their debits and credits are taken out, the opening stays as stored.
CREATE VIEW VIEWSALDOANTENCDET AS
SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, CAST(MESTEXTO AS TEXT) AS MES,
       SUM(SALDOANTERIOR) AS SALDOANTERIOR, SUM(DEBITO) AS DEBITO, SUM(CREDITO) AS CREDITO
FROM (
    SELECT S.CODIGOEMP, S.CODIGOPLANO, S.CODIGOCONTA, strftime('%Y%m', S.MES) AS MESTEXTO,
           S.SALDOANTERIOR AS SALDOANTERIOR, S.DEBITO AS DEBITO, S.CREDITO AS CREDITO
    FROM SALDOCONTABIL S
    UNION ALL
    SELECT L.CODIGOEMP, L.CODIGOPLANO, L.CODIGOCONTA, strftime('%Y%m', L.DATALANCAMENTO), 0,
           CASE WHEN L.SINAL = 'D' THEN -L.VALOR ELSE 0 END, CASE WHEN L.SINAL = 'D' THEN 0 ELSE -L.VALOR END
    FROM LOTEDETALHE L, LOTECONTABIL B
    WHERE B.CODIGOEMP = L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE
      AND B.PROCESSADO = 'S' AND B.LOTEENCANUAL = 'S'
)
GROUP BY CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MESTEXTO;

-- The month's closing balance (debit positive) before the annual-closing batch.
CREATE VIEW VIEWSALDOANTENC AS
SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, CAST(MESTEXTO AS TEXT) AS MES, SUM(VALOR) AS SaldoAtual
FROM (
    SELECT S.CODIGOEMP, S.CODIGOPLANO, S.CODIGOCONTA, strftime('%Y%m', S.MES) AS MESTEXTO, S.SALDOANTERIOR AS VALOR
    FROM SALDOCONTABIL S
    UNION ALL
    SELECT S.CODIGOEMP, S.CODIGOPLANO, S.CODIGOCONTA, strftime('%Y%m', S.MES), S.DEBITO FROM SALDOCONTABIL S
    UNION ALL
    SELECT S.CODIGOEMP, S.CODIGOPLANO, S.CODIGOCONTA, strftime('%Y%m', S.MES), -S.CREDITO FROM SALDOCONTABIL S
    UNION ALL
    SELECT L.CODIGOEMP, L.CODIGOPLANO, L.CODIGOCONTA, strftime('%Y%m', L.DATALANCAMENTO),
           CASE WHEN L.SINAL = 'D' THEN -L.VALOR ELSE L.VALOR END
    FROM LOTEDETALHE L, LOTECONTABIL B
    WHERE B.CODIGOEMP = L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE
      AND B.PROCESSADO = 'S' AND B.LOTEENCANUAL = 'S'
)
GROUP BY CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MESTEXTO;
