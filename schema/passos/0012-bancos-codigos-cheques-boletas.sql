-- The bank's code tables for its remittance and return files (document
-- species, collection instructions, remittance and return occurrences, the
-- reasons under a return occurrence), its cheque print positions and boleto
-- texts, and the chart, description and stamps of the ledger account per
-- wallet. The file modules and the copier insert some of these tables by
-- position: their columns stand in the order the windows and the copier use.

-- An instruction's description takes 100 characters.
CREATE TABLE INSTRUCAO_nova (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(100),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);
INSERT INTO INSTRUCAO_nova (CodigoEmp, CodigoBanco, Codigo, Descricao)
SELECT CodigoEmp, CodigoBanco, Codigo, Descricao FROM INSTRUCAO;
DROP TABLE INSTRUCAO;
ALTER TABLE INSTRUCAO_nova RENAME TO INSTRUCAO;

CREATE TABLE EspDocto (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

-- Remittance occurrences of collection (code "01") and of payments (code "1  ").
CREATE TABLE OCORREMESSA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    PRIINSTRUCAO CHAR(2),
    SEGINSTRUCAO CHAR(2),
    ROTINA CHAR(3),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

CREATE TABLE OCORREMESSAP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(3) NOT NULL,
    Descricao CHAR(30),
    PRIINSTRUCAO CHAR(2),
    SEGINSTRUCAO CHAR(2),
    ROTINA CHAR(3),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

CREATE TABLE OCORRETORNO (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    ROTINA CHAR(3),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

-- Rejection reasons of a return occurrence: collection and payments.
CREATE TABLE REJEICAO (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoOCORRENCIA CHAR(2) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    PRIMARY KEY (CodigoEmp, CodigoBanco, CodigoOCORRENCIA, Codigo)
);

CREATE TABLE REJEICAOP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoOCORRENCIA CHAR(2) NOT NULL,
    Codigo CHAR(3) NOT NULL,
    Descricao CHAR(30),
    PRIMARY KEY (CodigoEmp, CodigoBanco, CodigoOCORRENCIA, Codigo)
);

CREATE TABLE MOTIVO (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoOCORRENCIA CHAR(2) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    PRIMARY KEY (CodigoEmp, CodigoBanco, CodigoOCORRENCIA, Codigo)
);

-- Cheque print positions: text lines and character columns, 0 = not set.
CREATE TABLE PARAMCHEQUE (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    TotalChequeAv NUMERIC(3,0),
    TotalVersoAv NUMERIC(3,0),
    ColICidAv NUMERIC(3,0),
    ColI1ExAv NUMERIC(3,0),
    ColI2ExAv NUMERIC(3,0),
    ColIAnoAv NUMERIC(3,0),
    ColIDiaAv NUMERIC(3,0),
    ColIMesAv NUMERIC(3,0),
    ColIPorAv NUMERIC(3,0),
    ColIValAv NUMERIC(3,0),
    ColT1ExAv NUMERIC(3,0),
    ColT2ExAv NUMERIC(3,0),
    ColTAnoAv NUMERIC(3,0),
    ColTCidAv NUMERIC(3,0),
    ColTDiaAv NUMERIC(3,0),
    ColTMesAv NUMERIC(3,0),
    ColTPorAv NUMERIC(3,0),
    ColTValAv NUMERIC(3,0),
    Lin1ExAv NUMERIC(3,0),
    Lin2ExAv NUMERIC(3,0),
    LinAnoAv NUMERIC(3,0),
    LinCidAv NUMERIC(3,0),
    LinDiaAv NUMERIC(3,0),
    LinMesAv NUMERIC(3,0),
    LinPorAv NUMERIC(3,0),
    LinValAv NUMERIC(3,0),
    TotalChequeFr NUMERIC(3,0),
    TotalMargemFr NUMERIC(3,0),
    ColICidFr NUMERIC(3,0),
    ColI1ExFr NUMERIC(3,0),
    ColI2ExFr NUMERIC(3,0),
    ColIAnoFr NUMERIC(3,0),
    ColIDiaFr NUMERIC(3,0),
    ColIMesFr NUMERIC(3,0),
    ColIPorFr NUMERIC(3,0),
    ColIValFr NUMERIC(3,0),
    ColT1ExFr NUMERIC(3,0),
    ColT2ExFr NUMERIC(3,0),
    ColTAnoFr NUMERIC(3,0),
    ColTCidFr NUMERIC(3,0),
    ColTDiaFr NUMERIC(3,0),
    ColTMesFr NUMERIC(3,0),
    ColTPorFr NUMERIC(3,0),
    ColTValFr NUMERIC(3,0),
    Lin1ExFr NUMERIC(3,0),
    Lin2ExFr NUMERIC(3,0),
    LinAnoFr NUMERIC(3,0),
    LinCidFr NUMERIC(3,0),
    LinDiaFr NUMERIC(3,0),
    LinMesFr NUMERIC(3,0),
    LinPorFr NUMERIC(3,0),
    LinValFr NUMERIC(3,0),
    MaxColVerso NUMERIC(3,0),
    PriColVerso NUMERIC(3,0),
    ImpPortador CHAR(1),
    PRIMARY KEY (CodigoEmp, CodigoBanco)
);

CREATE TABLE PARAMBANBOL (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    DescricaoBanco CHAR(30),
    DescricaoBol1 CHAR(80),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco)
);

ALTER TABLE CONTACCARTEIRA ADD COLUMN
    CodigoPlano CHAR(3);
ALTER TABLE CONTACCARTEIRA ADD COLUMN
    Descricao CHAR(30);
ALTER TABLE CONTACCARTEIRA ADD COLUMN
    DataAtual DATE;
ALTER TABLE CONTACCARTEIRA ADD COLUMN
    CodigoMatricula CHAR(15);

-- An instruction an occurrence or an account names, and a return occurrence
-- that has reasons, stay.
CREATE TRIGGER INSTRUCAO_USADA BEFORE DELETE ON INSTRUCAO
WHEN EXISTS (SELECT 1 FROM OCORREMESSA D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND (D.PRIINSTRUCAO = OLD.Codigo OR D.SEGINSTRUCAO = OLD.Codigo))
  OR EXISTS (SELECT 1 FROM OCORREMESSAP D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND (D.PRIINSTRUCAO = OLD.Codigo OR D.SEGINSTRUCAO = OLD.Codigo))
  OR EXISTS (SELECT 1 FROM CONTA D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND (D.Instrucao1Bol = OLD.Codigo OR D.Instrucao2Bol = OLD.Codigo))
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

CREATE TRIGGER OCORRETORNO_USADA BEFORE DELETE ON OCORRETORNO
WHEN EXISTS (SELECT 1 FROM REJEICAO D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CodigoOCORRENCIA = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM REJEICAOP D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CodigoOCORRENCIA = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM MOTIVO D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CodigoOCORRENCIA = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

-- A bank keeps its code tables, cheque positions and boleto texts too.
DROP TRIGGER BANCO_USADO;
CREATE TRIGGER BANCO_USADO BEFORE DELETE ON Banco
WHEN EXISTS (SELECT 1 FROM Agencia D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CONTA D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM Carteira D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM FormaPagamento D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM TipoPagamento D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM INSTRUCAO D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM EspDocto D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM OCORREMESSA D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM OCORREMESSAP D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM OCORRETORNO D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMCHEQUE D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMBANBOL D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM MovimentoBanco D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
