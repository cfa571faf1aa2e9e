-- Each batch header keeps the earliest and the latest date of its lines, kept
-- with the lines' writes (the triggers of the next steps, and the bulk writers,
-- which run with them off, by `MarcaLinhasLote`). The month rule (an open batch
-- with a line in the month before) is then a range read of the company's open
-- headers by their earliest date, whatever the company keeps open, the month
-- before holds or the month's own batches number. A header's dates may be wider
-- than its lines, never narrower: each candidate is still asked for a line of the
-- month, so the answer is always the lines'.
ALTER TABLE LOTECONTABIL ADD COLUMN
    DATAPRIMEIRA DATETIME;
ALTER TABLE LOTECONTABIL ADD COLUMN
    DATAULTIMA DATETIME;

UPDATE LOTECONTABIL SET
    DATAPRIMEIRA = (SELECT MIN(D.DATALANCAMENTO) FROM LOTEDETALHE D WHERE D.CODIGOEMP = LOTECONTABIL.CODIGOEMP
                    AND D.CODIGOPLANO = LOTECONTABIL.CODIGOPLANO AND D.CODIGOLOTE = LOTECONTABIL.CODIGOLOTE
                    AND D.LINHALOTE IS NOT NULL),
    DATAULTIMA = (SELECT MAX(D.DATALANCAMENTO) FROM LOTEDETALHE D WHERE D.CODIGOEMP = LOTECONTABIL.CODIGOEMP
                  AND D.CODIGOPLANO = LOTECONTABIL.CODIGOPLANO AND D.CODIGOLOTE = LOTECONTABIL.CODIGOLOTE
                  AND D.LINHALOTE IS NOT NULL);

-- The open headers whose earliest line falls in the month before: each has a
-- line there, so the first one found answers.
CREATE INDEX LOTECONTABIL_ESTADO_DATA ON LOTECONTABIL (CODIGOEMP, PROCESSADO, DATAPRIMEIRA);
