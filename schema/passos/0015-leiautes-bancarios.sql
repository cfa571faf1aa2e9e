-- Bank file layouts: one row per field of a line type of the payments and
-- collection files, the statement import and the DDA return; the statement
-- import's file options; each bank's DDA return data and code tables. The
-- copies between banks insert without naming columns, so every table keeps
-- its columns in this order.

CREATE TABLE LayOut (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoServico CHAR(1) NOT NULL,
    CodigoLinha CHAR(1) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(15),
    Posicao INTEGER,
    TAMANHO INTEGER,
    NATUREZA CHAR(1),
    Tipo CHAR(1),
    Descricao CHAR(50),
    CONTEUDO CHAR(254),
    PRIMARY KEY (CodigoEmp, CodigoBanco, CodigoServico, CodigoLinha, Codigo)
);

-- A variable field's name of the statement vocabulary takes 15 characters.
CREATE TABLE LayoutEx (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoLinha CHAR(1) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(15),
    Posicao INTEGER,
    TAMANHO INTEGER,
    NATUREZA CHAR(1),
    Tipo CHAR(1),
    Descricao CHAR(50),
    CONTEUDO CHAR(254),
    PRIMARY KEY (CodigoEmp, CodigoBanco, CodigoLinha, Codigo)
);

CREATE TABLE LayoutDetEx (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    IniArq INTEGER,
    FinArq INTEGER,
    CamposDelimitados CHAR(1),
    Delimitador CHAR(1),
    PRIMARY KEY (CodigoEmp, CodigoBanco)
);

CREATE TABLE LayoutDDA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoLinha CHAR(1) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(15),
    Posicao INTEGER,
    TAMANHO INTEGER,
    NATUREZA CHAR(1),
    Tipo CHAR(1),
    Descricao CHAR(50),
    CONTEUDO CHAR(254),
    PRIMARY KEY (CodigoEmp, CodigoBanco, CodigoLinha, Codigo)
);

CREATE TABLE BancoDDA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    SeqRetorno INTEGER,
    DataRetorno DATE,
    MatrRetorno CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco)
);

CREATE TABLE CarteiraDDA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(3) NOT NULL,
    Descricao CHAR(30),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

CREATE TABLE CODMOVDDA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

CREATE TABLE CODSITDDA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

-- The statement history codes held only the company and the document: the
-- table takes its whole row, in the order the copy between banks relies on,
-- and keeps the rows it had.
CREATE TABLE HISTORICOEXT_NOVA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3),
    Codigo CHAR(3),
    Nome VARCHAR(40),
    CodigoDocumento CHAR(10),
    TipoTrans CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15)
);
INSERT INTO HISTORICOEXT_NOVA (CodigoEmp, CodigoDocumento) SELECT CodigoEmp, CodigoDocumento FROM HISTORICOEXT;
DROP TABLE HISTORICOEXT;
ALTER TABLE HISTORICOEXT_NOVA RENAME TO HISTORICOEXT;
CREATE INDEX HISTORICOEXT_DOCUMENTO ON HISTORICOEXT (CodigoEmp, CodigoDocumento);
CREATE INDEX HISTORICOEXT_BANCO ON HISTORICOEXT (CodigoEmp, CodigoBanco, Codigo);

-- The DDA return rows carry the bank and the codes a DDA code's deletion counts.
ALTER TABLE RETORNOD ADD COLUMN BancoLAYOUT CHAR(3);
ALTER TABLE RETORNOD ADD COLUMN CodigoCarteira CHAR(3);
ALTER TABLE RETORNOD ADD COLUMN CodigoOCORRENCIA CHAR(2);
ALTER TABLE RETORNOD ADD COLUMN SITUACAO CHAR(2);
CREATE INDEX RETORNOD_BANCO ON RETORNOD (CodigoEmp, BancoLAYOUT);
