-- The open headers whose lines span months, by company and latest date: the
-- month rule asks those that begin before the month before and end in it or
-- after it, and walked by earliest date (step 0057) it read every such header
-- from the company's first entry, a table probe each for its latest date. Open
-- batches of two months kept from past years made each answer grow with them
-- (1.5 s of a month of 417 batches with 5,000 of them). By latest date the read
-- begins at the month before: what ends before it is never read, and what
-- begins after it (the year open ahead) is passed on the index's own entry,
-- which holds the batch's key too. Those are bounded by the open months ahead;
-- the past is not.
DROP INDEX LOTECONTABIL_ABERTOS_VARIOS_MESES;
CREATE INDEX LOTECONTABIL_ABERTOS_VARIOS_MESES ON LOTECONTABIL (CODIGOEMP, DATAULTIMA, DATAPRIMEIRA, CODIGOPLANO,
                                                                CODIGOLOTE)
    WHERE PROCESSADO = 'N' AND substr(DATAPRIMEIRA, 1, 7) <> substr(DATAULTIMA, 1, 7);

-- Few headers span months (099-estatisticas.sql's large company).
ANALYZE sqlite_schema;
DELETE FROM sqlite_stat1 WHERE tbl = 'LOTECONTABIL' AND idx = 'LOTECONTABIL_ABERTOS_VARIOS_MESES';
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('LOTECONTABIL', 'LOTECONTABIL_ABERTOS_VARIOS_MESES', '1 1 1 1 1 1');
ANALYZE sqlite_schema;
