-- The earliest line of a batch (the month it belongs to, in every list of open
-- or effectuated batches) is one probe of this index instead of a read of all
-- the batch's lines: the effectuation window reads its lists several times a
-- run, each once per batch.
-- Its condition holds for every line (LINHALOTE is part of the key): it keeps
-- the index to the reads that state it, the lists' earliest line. Offered to
-- every read by batch or date, the embedded planner took it in place of the
-- date and account indexes in about thirty other statements, some of them a walk
-- of the whole company's lines; for the same reason it has no planner figures.
CREATE INDEX IF NOT EXISTS LOTEDETALHE_LOTE_DATA ON LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DATALANCAMENTO, LINHALOTE)
    WHERE LINHALOTE IS NOT NULL;
