-- The signer who answers for the company before the tax authority: the
-- digital accounting book marks exactly one of its signing holders (J930
-- IND_RESP_LEGAL 'S'). 'S' marked, anything else not.
ALTER TABLE TITULAR ADD COLUMN
    RESPLEGAL CHAR(1);

-- The shipped qualification table had typographic dashes, which no statutory
-- file (ISO 8859-1) can carry.
UPDATE QUALASSINANTE SET Descricao = REPLACE(Descricao, '–', '-') WHERE Descricao LIKE '%–%';
