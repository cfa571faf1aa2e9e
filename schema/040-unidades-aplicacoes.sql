-- Units of a company, applications (projects, contracts) with their per-company
-- detail, and the financial categories with the parties they are allowed to.

CREATE TABLE Unidade (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(8) NOT NULL,
    Nome VARCHAR(50),
    NomeAbrev VARCHAR(20),
    PRIMARY KEY (CodigoEmp, Codigo)
);

CREATE TABLE GRLAAPLC (
    AAPLC_CODIGO CHAR(15) NOT NULL,
    AAPLC_DESCRICAO VARCHAR(80),
    AAPLC_ABREVIADA VARCHAR(20),
    AAPLC_TIPO_EMPR CHAR(1),
    AAPLC_COD_EMPR CHAR(5),
    AAPLC_ENCERRADA CHAR(1),
    AAPLC_DATA_ENC CHAR(8),
    PRIMARY KEY (AAPLC_CODIGO)
);

CREATE TABLE GRLAAPDT (
    AAPDT_EMPRESA CHAR(2) NOT NULL,
    AAPDT_APLICACAO CHAR(15) NOT NULL,
    AAPDT_PERMITE_CTB CHAR(1),
    AAPDT_UNIDADE CHAR(8) DEFAULT ' ' NOT NULL,
    PRIMARY KEY (AAPDT_EMPRESA, AAPDT_APLICACAO, AAPDT_UNIDADE)
);

CREATE TABLE ClasseCategoria (
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(30),
    PRIMARY KEY (Codigo)
);

CREATE TABLE Categoria (
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(30),
    Inativa CHAR(1),
    Grupo CHAR(1),
    ContaContabil CHAR(10),
    PRIMARY KEY (Codigo)
);

CREATE TABLE InfoCategoriaCFT (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoCategoria CHAR(2) NOT NULL,
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa, CodigoCategoria)
);
