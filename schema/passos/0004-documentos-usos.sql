-- What the document-type register reads to tell whether a document is in use:
-- the other modules' tables it counts that were not here yet (only the
-- columns read; a database the other modules share may hold them already),
-- and an index on every column that names a document or a currency, so that
-- each check is one index probe however many rows a company has.
CREATE TABLE IF NOT EXISTS DIVERGEP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10),
    DOCREF CHAR(10)
);
CREATE INDEX IF NOT EXISTS DIVERGEP_DOCUMENTO ON DIVERGEP (CodigoEmp, CodigoDocumento);
CREATE INDEX IF NOT EXISTS DIVERGEP_DOCREF ON DIVERGEP (CodigoEmp, DOCREF);

CREATE TABLE IF NOT EXISTS DIVERGER (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10),
    DOCREF CHAR(10)
);
CREATE INDEX IF NOT EXISTS DIVERGER_DOCUMENTO ON DIVERGER (CodigoEmp, CodigoDocumento);
CREATE INDEX IF NOT EXISTS DIVERGER_DOCREF ON DIVERGER (CodigoEmp, DOCREF);

CREATE TABLE IF NOT EXISTS DocCanceladoP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10)
);
CREATE INDEX IF NOT EXISTS DocCanceladoP_DOCUMENTO ON DocCanceladoP (CodigoEmp, CodigoDocumento);

CREATE TABLE IF NOT EXISTS MOVIMENTOCOMIS (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10)
);
CREATE INDEX IF NOT EXISTS MOVIMENTOCOMIS_DOCUMENTO ON MOVIMENTOCOMIS (CodigoEmp, CodigoDocumento);

-- Statement history codes per bank and document.
CREATE TABLE IF NOT EXISTS HISTORICOEXT (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10)
);
CREATE INDEX IF NOT EXISTS HISTORICOEXT_DOCUMENTO ON HISTORICOEXT (CodigoEmp, CodigoDocumento);

CREATE INDEX IF NOT EXISTS ParcelaP_DOCUMENTO ON ParcelaP (CodigoEmp, CodigoDocumento);
CREATE INDEX IF NOT EXISTS ParcelaP_DOCTORECEBIMENTO ON ParcelaP (CodigoEmp, DoctoRecebimento);
CREATE INDEX IF NOT EXISTS ParcelaR_DOCUMENTO ON ParcelaR (CodigoEmp, CodigoDocumento);
CREATE INDEX IF NOT EXISTS ParcelaR_DOCTORECEBIMENTO ON ParcelaR (CodigoEmp, DoctoRecebimento);
CREATE INDEX IF NOT EXISTS DocumentoP_DOCUMENTO ON DocumentoP (CodigoEmp, CodigoDocumento);
CREATE INDEX IF NOT EXISTS DocumentoR_DOCUMENTO ON DocumentoR (CodigoEmp, CodigoDocumento);
CREATE INDEX IF NOT EXISTS DocumentoP_MOEDA ON DocumentoP (Moeda);
CREATE INDEX IF NOT EXISTS DocumentoR_MOEDA ON DocumentoR (Moeda);
CREATE INDEX IF NOT EXISTS MovimentoBanco_DOCUMENTO ON MovimentoBanco (CodigoEmp, CodigoDocumento);
CREATE INDEX IF NOT EXISTS CTBALCON_DOCUMENTO ON CTBALCON (CODIGOEMP, DOCUMENTO_CONTABIL, ORIGEM_LANC_CONT);
CREATE INDEX IF NOT EXISTS LOTEDETALHE_DOCUMENTO ON LOTEDETALHE (CODIGOEMP, CODIGODOCUMENTO);

-- A document code names many lines: the planner keeps reading batches by
-- their key (see the base's statistics).
INSERT INTO sqlite_stat1 (tbl, idx, stat)
    SELECT 'LOTEDETALHE', 'LOTEDETALHE_DOCUMENTO', '1000000 1000000 20000'
    WHERE NOT EXISTS (SELECT 1 FROM sqlite_stat1 WHERE tbl = 'LOTEDETALHE' AND idx = 'LOTEDETALHE_DOCUMENTO');
