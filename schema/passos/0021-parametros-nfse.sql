-- Service-invoice parameters the suite's invoice module reads. Column order
-- matters: the copy to other companies inserts without a column list.

-- One row per company.
CREATE TABLE PARAMCRB (
    CodigoEmp CHAR(2) NOT NULL,
    PREIMPRESSO CHAR(8),
    LINHACORPO NUMERIC(5,0),
    PERCISS NUMERIC(5,2),
    PERCBCISS NUMERIC(5,2),
    VENCIMENTO VARCHAR(60),
    NUMCOLOBS NUMERIC(5,0),
    OBSPADRAO VARCHAR(55),
    CodigoCNAE CHAR(7),
    IMPOBSPADRAO CHAR(1),
    IMPNROCONTRATO CHAR(1),
    EnderecoT CHAR(2),
    EnderecoP CHAR(2),
    DataAtual DATETIME,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);

-- Fiscal code and RPS type of each service note's document type.
ALTER TABLE TipoNotaF ADD COLUMN
    CodigoFiscal CHAR(10);
ALTER TABLE TipoNotaF ADD COLUMN
    TipoRPS CHAR(10);
ALTER TABLE TipoNotaF ADD COLUMN
    Descricao VARCHAR(55);
CREATE UNIQUE INDEX TipoNotaF_Chave ON TipoNotaF (CodigoEmp, CodigoDocumento);

-- Per unit: the XML validator and the last RPS batch sent.
CREATE TABLE ParamCRBXML (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    SEQLOTERPS CHAR(15),
    LOCALXML VARCHAR(250),
    VERSAO CHAR(20),
    PRIMARY KEY (CodigoEmp, CodigoUnidade)
);

-- Per unit: the municipality's web service.
CREATE TABLE ParamCRBAPI (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    Responsavel VARCHAR(100),
    UrlPref VARCHAR(100),
    APIKey VARCHAR(100),
    Token VARCHAR(100),
    DataAtual DATETIME,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoUnidade)
);

-- Per unit: the link to the invoice that goes into the customer's e-mail.
CREATE TABLE ParamEmailNFS (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    LocalAnexo VARCHAR(250),
    SitioPref VARCHAR(250),
    PRIMARY KEY (CodigoEmp, CodigoUnidade)
);

-- Per unit: the six observation lines printed on the RPS/NFS-e.
CREATE TABLE ParamCRBObs (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    Observacao1 VARCHAR(150),
    Observacao2 VARCHAR(150),
    Observacao3 VARCHAR(150),
    Observacao4 VARCHAR(150),
    Observacao5 VARCHAR(150),
    Observacao6 VARCHAR(150),
    PRIMARY KEY (CodigoEmp, CodigoUnidade)
);

-- The remittance code of each special tax regime; a regime without one is sent
-- with its own code.
ALTER TABLE CodRegTrib ADD COLUMN
    CodRemessa VARCHAR(2);
UPDATE CodRegTrib SET CodRemessa = RTRIM(Codigo) WHERE CodRemessa IS NULL;

-- A regime that units name stays.
CREATE TRIGGER REGIMETRIB_USADO BEFORE DELETE ON CodRegTrib
WHEN EXISTS (SELECT 1 FROM Unidade D WHERE D.REGESPTRIB = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
