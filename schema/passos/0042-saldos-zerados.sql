-- The balance rows whose three amounts are all zero, by company. Every
-- effectuation and its undo delete the company's such rows (every plan and
-- month): through this index that delete reads the rows it removes, nearly
-- always none, instead of every balance row the company has kept over the
-- years. Only an all-zero row is in it, so the writes of other rows never
-- touch it.
CREATE INDEX IF NOT EXISTS SALDOCONTABIL_ZERADO ON SALDOCONTABIL (CODIGOEMP)
    WHERE DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0;
