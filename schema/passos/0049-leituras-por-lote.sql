-- Every write of a batch's lines (added, changed or deleted, by any station or
-- program) moves its header's count of line writes. The batch window changes
-- only its own rows of the grid after a save; it tells from this count, one
-- read by the header's key, whether another station wrote lines of the batch
-- meanwhile, where a count and sums of the batch's lines after every save cost
-- what the batch holds. The header is the first row every writer of a batch's
-- lines takes, so the count adds no other lock.
ALTER TABLE LOTECONTABIL ADD COLUMN VERSAOLINHAS INTEGER;

CREATE TRIGGER LOTEDETALHE_VERSAO_INCLUSAO AFTER INSERT ON LOTEDETALHE
BEGIN
    UPDATE LOTECONTABIL SET VERSAOLINHAS = COALESCE(VERSAOLINHAS, 0) + 1
    WHERE CODIGOEMP = NEW.CODIGOEMP AND CODIGOPLANO = NEW.CODIGOPLANO AND CODIGOLOTE = NEW.CODIGOLOTE;
END;

CREATE TRIGGER LOTEDETALHE_VERSAO_ALTERACAO AFTER UPDATE ON LOTEDETALHE
BEGIN
    UPDATE LOTECONTABIL SET VERSAOLINHAS = COALESCE(VERSAOLINHAS, 0) + 1
    WHERE (CODIGOEMP = OLD.CODIGOEMP AND CODIGOPLANO = OLD.CODIGOPLANO AND CODIGOLOTE = OLD.CODIGOLOTE)
       OR (CODIGOEMP = NEW.CODIGOEMP AND CODIGOPLANO = NEW.CODIGOPLANO AND CODIGOLOTE = NEW.CODIGOLOTE);
END;

CREATE TRIGGER LOTEDETALHE_VERSAO_EXCLUSAO AFTER DELETE ON LOTEDETALHE
BEGIN
    UPDATE LOTECONTABIL SET VERSAOLINHAS = COALESCE(VERSAOLINHAS, 0) + 1
    WHERE CODIGOEMP = OLD.CODIGOEMP AND CODIGOPLANO = OLD.CODIGOPLANO AND CODIGOLOTE = OLD.CODIGOLOTE;
END;

-- The company's open batches, which it keeps few of: the batch check asks
-- whether any of them has a line in the month before the batch's, one probe of
-- the index by batch and date each, instead of walking that month's lines of
-- every batch. Only reads that state the condition use it.
CREATE INDEX IF NOT EXISTS LOTECONTABIL_ABERTOS ON LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE)
    WHERE PROCESSADO = 'N';
