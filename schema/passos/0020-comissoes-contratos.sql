-- Commission transaction types, income-tax brackets on commissions, commission
-- periods and the current one, the contract switches, and the withholding codes
-- of the annual withholding return at the widths their registers write.

CREATE TABLE TransComis (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(10) NOT NULL,
    Nome CHAR(30),
    Sinal CHAR(1),
    Aplicacao CHAR(1),
    BaseIR CHAR(1),
    PRIMARY KEY (CodigoEmp, Codigo)
);

-- The commission movements name their transaction type.
ALTER TABLE MOVIMENTOCOMIS ADD COLUMN
    CodigoTransComis CHAR(10);

CREATE INDEX MOVIMENTOCOMIS_TRANSACAO ON MOVIMENTOCOMIS (CodigoEmp, CodigoTransComis);

CREATE TABLE TABELAIR (
    CodigoEmp CHAR(2) NOT NULL,
    TipoComissao CHAR(1) NOT NULL,
    Faixa CHAR(2) NOT NULL,
    LimiteInferior NUMERIC(12,2),
    LimiteSuperior NUMERIC(12,2),
    Deducao NUMERIC(12,2),
    Percentual NUMERIC(5,2),
    PRIMARY KEY (CodigoEmp, TipoComissao, Faixa)
);

CREATE INDEX TABELAIR_TIPO ON TABELAIR (TipoComissao);

CREATE TABLE PERIODO (
    CodigoEmp CHAR(2) NOT NULL,
    Periodo CHAR(6) NOT NULL,
    Descricao CHAR(30),
    Inicio DATE,
    Termino DATE,
    Status CHAR(1),
    PRIMARY KEY (CodigoEmp, Periodo)
);

CREATE TABLE PERIODOATUAL (
    CodigoEmp CHAR(2) NOT NULL,
    Periodo CHAR(6) NOT NULL,
    PRIMARY KEY (CodigoEmp)
);

CREATE TABLE PARAMGEC (
    CodigoEmp CHAR(2) NOT NULL,
    PermVencNUtil CHAR(1),
    DataCalcPos CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);

-- The withholding codes anew at their widths; the rows kept are copied.
CREATE TABLE CODRECFED_nova (
    Tipo CHAR(4) NOT NULL,
    Grupo CHAR(2) NOT NULL,
    Codigo CHAR(4) NOT NULL,
    Descricao VARCHAR(70),
    PRIMARY KEY (Tipo, Grupo, Codigo)
);

INSERT INTO CODRECFED_nova (Tipo, Grupo, Codigo, Descricao)
    SELECT Tipo, Grupo, Codigo, Descricao FROM CODRECFED;

DROP TABLE CODRECFED;

ALTER TABLE CODRECFED_nova RENAME TO CODRECFED;

-- A commission type that brackets of any company name stays.
CREATE TRIGGER GRLATICO_USADO BEFORE DELETE ON GRLATICO
WHEN EXISTS (SELECT 1 FROM TABELAIR D WHERE D.TipoComissao = OLD.ATICO_CODIGO)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

-- A transaction type with commission movements of its company stays.
CREATE TRIGGER TRANSCOMIS_USADA BEFORE DELETE ON TransComis
WHEN EXISTS (SELECT 1 FROM MOVIMENTOCOMIS D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoTransComis = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

-- The company's current period stays.
CREATE TRIGGER PERIODO_ATUAL BEFORE DELETE ON PERIODO
WHEN EXISTS (SELECT 1 FROM PERIODOATUAL D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.Periodo = OLD.Periodo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

-- These rows belong to their company and must not outlive it (beside the
-- company's other dependents, in a trigger of their own).
CREATE TRIGGER EMPRESA_COMISSOES BEFORE DELETE ON Empresa
WHEN EXISTS (SELECT 1 FROM TransComis D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM TABELAIR D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PERIODO D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PERIODOATUAL D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMGEC D WHERE D.CodigoEmp = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
