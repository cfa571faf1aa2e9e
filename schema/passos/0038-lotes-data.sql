-- The earliest line of a batch (the month it belongs to, in every list of open
-- or effectuated batches) is one probe of this index instead of a read of all
-- the batch's lines: the effectuation window reads its lists several times a
-- run, each once per open batch.
CREATE INDEX IF NOT EXISTS LOTEDETALHE_LOTE_DATA ON LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DATALANCAMENTO);

-- A batch of a few hundred lines over a few dates (see the base's statistics):
-- without a figure the planner would take this index for the month's count of
-- open lines and walk every line of the company.
INSERT INTO sqlite_stat1 (tbl, idx, stat)
    SELECT 'LOTEDETALHE', 'LOTEDETALHE_LOTE_DATA', '1000000 1000000 500000 200 10'
    WHERE NOT EXISTS (SELECT 1 FROM sqlite_stat1 WHERE tbl = 'LOTEDETALHE' AND idx = 'LOTEDETALHE_LOTE_DATA');
-- Read back now: this connection plans with it from its next statement.
ANALYZE sqlite_schema;
