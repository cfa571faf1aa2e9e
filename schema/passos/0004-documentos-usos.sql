-- What the document-type register reads to tell whether a document is in use:
-- the other modules' tables it counts that were not here yet (only the columns
-- read), and an index on every column that names a document or a currency, so
-- that each check is one index probe however many rows a company has.
CREATE TABLE DIVERGEP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10),
    DOCREF CHAR(10)
);
CREATE INDEX DIVERGEP_DOCUMENTO ON DIVERGEP (CodigoEmp, CodigoDocumento);
CREATE INDEX DIVERGEP_DOCREF ON DIVERGEP (CodigoEmp, DOCREF);

CREATE TABLE DIVERGER (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10),
    DOCREF CHAR(10)
);
CREATE INDEX DIVERGER_DOCUMENTO ON DIVERGER (CodigoEmp, CodigoDocumento);
CREATE INDEX DIVERGER_DOCREF ON DIVERGER (CodigoEmp, DOCREF);

CREATE TABLE DocCanceladoP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10)
);
CREATE INDEX DocCanceladoP_DOCUMENTO ON DocCanceladoP (CodigoEmp, CodigoDocumento);

CREATE TABLE MOVIMENTOCOMIS (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10)
);
CREATE INDEX MOVIMENTOCOMIS_DOCUMENTO ON MOVIMENTOCOMIS (CodigoEmp, CodigoDocumento);

-- Statement history codes per bank and document.
CREATE TABLE HISTORICOEXT (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10)
);
CREATE INDEX HISTORICOEXT_DOCUMENTO ON HISTORICOEXT (CodigoEmp, CodigoDocumento);

CREATE INDEX ParcelaP_DOCUMENTO ON ParcelaP (CodigoEmp, CodigoDocumento);
CREATE INDEX ParcelaP_DOCTORECEBIMENTO ON ParcelaP (CodigoEmp, DoctoRecebimento);
CREATE INDEX ParcelaR_DOCUMENTO ON ParcelaR (CodigoEmp, CodigoDocumento);
CREATE INDEX ParcelaR_DOCTORECEBIMENTO ON ParcelaR (CodigoEmp, DoctoRecebimento);
CREATE INDEX DocumentoP_DOCUMENTO ON DocumentoP (CodigoEmp, CodigoDocumento);
CREATE INDEX DocumentoR_DOCUMENTO ON DocumentoR (CodigoEmp, CodigoDocumento);
CREATE INDEX DocumentoP_MOEDA ON DocumentoP (Moeda);
CREATE INDEX DocumentoR_MOEDA ON DocumentoR (Moeda);
CREATE INDEX MovimentoBanco_DOCUMENTO ON MovimentoBanco (CodigoEmp, CodigoDocumento);
CREATE INDEX CTBALCON_DOCUMENTO ON CTBALCON (CODIGOEMP, DOCUMENTO_CONTABIL, ORIGEM_LANC_CONT);
CREATE INDEX LOTEDETALHE_DOCUMENTO ON LOTEDETALHE (CODIGOEMP, CODIGODOCUMENTO);

-- A document code names many lines: the planner keeps reading batches by
-- their key (see the base's statistics).
INSERT INTO sqlite_stat1 (tbl, idx, stat)
    SELECT 'LOTEDETALHE', 'LOTEDETALHE_DOCUMENTO', '1000000 1000000 20000'
    WHERE NOT EXISTS (SELECT 1 FROM sqlite_stat1 WHERE tbl = 'LOTEDETALHE' AND idx = 'LOTEDETALHE_DOCUMENTO');
