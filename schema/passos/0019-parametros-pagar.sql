-- The payables parameters kept by the registers program: the general rules
-- (made anew: the copier inserts by position, so the columns stand in the
-- windows' order), the statuses that block authorisation, the credit of a
-- reversed cheque, the payable of a withheld tax, and the withheld-tax
-- documents of the payables module that still await it.
CREATE TABLE PARAMPAGP_nova (
    CodigoEmp CHAR(2) NOT NULL,
    CRITINCLVENC CHAR(1),
    CRITALTBAIXA CHAR(1),
    CRITPERAPLCAT CHAR(1),
    CRITPERTEMPCAT CHAR(1),
    CRITDIASVENC INTEGER,
    CRITVENCCONS CHAR(1),
    VENCCONS DATE,
    CRITDATABAIXA CHAR(1),
    DATABAIXA DATE,
    CritMatrAut CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);

INSERT INTO PARAMPAGP_nova (CodigoEmp, CRITDIASVENC)
    SELECT CodigoEmp, CritDiasVenc FROM PARAMPAGP;

DROP TABLE PARAMPAGP;

ALTER TABLE PARAMPAGP_nova RENAME TO PARAMPAGP;

CREATE TABLE PARAMPAGPAUT (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoSTATUS CHAR(2) NOT NULL,
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoSTATUS)
);

CREATE TABLE PARAMPAGCHQ (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8),
    CodigoDocumento CHAR(10),
    CodigoAplicacao CHAR(15),
    CodigoCategoria CHAR(2),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);

CREATE TABLE PARAMPAGIMP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    CodigoImposto CHAR(4) NOT NULL,
    TipoEmpresa CHAR(1),
    CodigoEmpresa CHAR(5),
    CodigoAplicacao CHAR(15),
    CodigoCategoria CHAR(2),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, CodigoImposto)
);

-- Only the columns read here.
CREATE TABLE DOCIMPOSTOP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidadeR CHAR(8) NOT NULL,
    TipoEmpresaR CHAR(1) NOT NULL,
    CodigoEmpresaR CHAR(5) NOT NULL,
    CodigoImposto CHAR(4) NOT NULL,
    EFETIVACAO DATE
);
CREATE INDEX DOCIMPOSTOP_Favorecido ON DOCIMPOSTOP (CodigoEmp, CodigoUnidadeR, TipoEmpresaR, CodigoEmpresaR);
