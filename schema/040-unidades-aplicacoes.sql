-- Units of a company, applications (projects, contracts) with their per-unit
-- detail, the financial categories and their groups with the parties they are
-- allowed to, and the tables that tell where a category is used.

-- Columns in the order of the unit register (the plan copy inserts without a
-- column list). Phones, faxes, CEP and CNPJ are digits; SIMPLES and INCCULT "S"/"N";
-- CodigoLY a service-invoice layout of the company, blanks for none.
CREATE TABLE Unidade (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(8) NOT NULL,
    Nome VARCHAR(50),
    NomeAbrev VARCHAR(20),
    Endereco CHAR(50),
    Bairro CHAR(30),
    Cidade CHAR(30),
    Estado CHAR(2),
    CEP CHAR(8),
    Telefone1 CHAR(10),
    Telefone2 CHAR(10),
    Ramal1 CHAR(4),
    Ramal2 CHAR(4),
    Fax1 CHAR(10),
    Fax2 CHAR(10),
    RamalFax1 CHAR(4),
    RamalFax2 CHAR(4),
    CGC CHAR(14),
    IES CHAR(20),
    InscMuni CHAR(15),
    RespEst CHAR(30),
    RespBan CHAR(30),
    RegEspTrib CHAR(2),
    Simples CHAR(1),
    IncCult CHAR(1),
    Email CHAR(60),
    CodigoLY CHAR(2),
    PRIMARY KEY (CodigoEmp, Codigo)
);

-- Dates are "YYYYMMDD" text, "00000000" when none.
CREATE TABLE GRLAAPLC (
    AAPLC_CODIGO CHAR(15) NOT NULL,
    AAPLC_DESCRICAO VARCHAR(80),
    AAPLC_ABREVIADA VARCHAR(20),
    AAPLC_DESTINO CHAR(2),
    AAPLC_DATA_CAD CHAR(8),
    AAPLC_DATA_INI CHAR(8),
    AAPLC_DATA_ATU CHAR(8),
    AAPLC_DATA_ENC CHAR(8),
    AAPLC_MATR_ENC CHAR(15),
    AAPLC_STATUS CHAR(1),
    AAPLC_ENCERRADA CHAR(1),
    AAPLC_ORIGEM CHAR(1),
    AAPLC_TIPO_EMPR CHAR(1),
    AAPLC_COD_EMPR CHAR(5),
    AAPLC_END_ENTR CHAR(2),
    AAPLC_END_COBR CHAR(2),
    PRIMARY KEY (AAPLC_CODIGO)
);

-- One row per company, unit and application: the modules that may use it there.
CREATE TABLE GRLAAPDT (
    AAPDT_EMPRESA CHAR(2) NOT NULL,
    AAPDT_UNIDADE CHAR(8) NOT NULL,
    AAPDT_APLICACAO CHAR(15) NOT NULL,
    AAPDT_TIPO CHAR(1),
    AAPDT_TOPICO CHAR(3),
    AAPDT_CENTRO CHAR(15),
    AAPDT_LIMITE_CONS CHAR(1),
    AAPDT_PERMITE_TRN CHAR(1),
    AAPDT_PERMITE_OC CHAR(1),
    AAPDT_PERMITE_OP CHAR(1),
    AAPDT_PERMITE_MSV CHAR(1),
    AAPDT_PERMITE_RC CHAR(1),
    AAPDT_PERMITE_TS CHAR(1),
    AAPDT_PERMITE_SM CHAR(1),
    AAPDT_PERMITE_PED CHAR(1),
    AAPDT_PERMITE_NFF CHAR(1),
    AAPDT_PERMITE_CST CHAR(1),
    AAPDT_PERMITE_ENT CHAR(1),
    AAPDT_PERMITE_VXI CHAR(1),
    AAPDT_PERMITE_CPG CHAR(1),
    AAPDT_PERMITE_CRB CHAR(1),
    AAPDT_PERMITE_CTB CHAR(1),
    AAPDT_PERMITE_ORC CHAR(1),
    AAPDT_PERMITE_ATV CHAR(1),
    PRIMARY KEY (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO)
);

CREATE TABLE ClasseCategoria (
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(30),
    PRIMARY KEY (Codigo)
);

-- Grupo 'D' expense, 'R' revenue; Inativa '1' closed.
CREATE TABLE Categoria (
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(30),
    Descricao VARCHAR(80),
    CodigoAlt VARCHAR(10),
    Inativa CHAR(1),
    Grupo CHAR(1),
    ContaContabil CHAR(10),
    Classe CHAR(2),
    PermTransf CHAR(1),
    PermAdiant CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (Codigo)
);

CREATE TABLE InfoCategoriaCFT (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoCategoria CHAR(2) NOT NULL,
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa, CodigoCategoria)
);

-- The credit and debit accounts of a category with an application, per company
-- (the category picker tests where a category is used through it). The copies
-- insert by position: the column order is part of the table.
CREATE TABLE CCategoriaAplicacao (
    CodigoEmp CHAR(2) NOT NULL,
    Categoria CHAR(2) NOT NULL,
    Aplicacao CHAR(15) NOT NULL,
    PlanoContas CHAR(3),
    ContaContabilC CHAR(10),
    ContaContabilD CHAR(10),
    Descricao CHAR(80),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, Categoria, Aplicacao)
);

CREATE TABLE CatEmpOrcamento (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(2) NOT NULL
);

CREATE TABLE CategoriaOrcamento (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(2) NOT NULL
);

CREATE TABLE RateioDespesa (
    CodigoEmp CHAR(2) NOT NULL,
    CategoriaOri CHAR(2) NOT NULL
);

CREATE TABLE RateioReceita (
    CodigoEmp CHAR(2) NOT NULL,
    CategoriaOri CHAR(2) NOT NULL
);

CREATE TABLE CategoriaGTR (
    CodigoEmp CHAR(2) NOT NULL,
    Categoria CHAR(2) NOT NULL
);

CREATE TABLE CodNFSE (
    Categoria CHAR(2) NOT NULL
);

-- Contracts of the applications, written by the contracts module.
CREATE TABLE INFOCONTR (
    CodigoEmp CHAR(2) NOT NULL,
    Aplicacao CHAR(15) NOT NULL,
    CodigoDocumento CHAR(10)
);
