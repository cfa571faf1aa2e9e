-- The opening terms of the digital books per company and kind of book, the
-- referential charts of accounts (shared by every company) and the mapping of
-- a company's accounts to referential accounts.

CREATE TABLE TERMOABERTURA (
    CodigoEmp CHAR(2) NOT NULL,
    TipoArquivo CHAR(1) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Descricao CHAR(70),
    Inicio DATE,
    Termino DATE,
    Autenticado CHAR(1),
    DataEfe DATE,
    MatriculaEfe CHAR(15),
    NomeArquivo CHAR(80),
    EnviadoSped CHAR(1),
    DataAtu DATE,
    MatriculaAtu CHAR(15),
    DataGer DATE,
    MatriculaGer CHAR(15),
    PRIMARY KEY (CodigoEmp, TipoArquivo, Numero)
);

CREATE TABLE TFPlanoContasRef (
    CODIGOPLANO CHAR(2) NOT NULL,
    CODIGOCONTA CHAR(30) NOT NULL,
    DESCRICAO CHAR(110),
    OBSERVACAO VARCHAR(4000),
    VALIDADEINI DATE,
    VALIDADEFIN DATE,
    TIPO CHAR(1),
    PRIMARY KEY (CODIGOPLANO, CODIGOCONTA)
);

-- At most one referential account per company, account and chart: the key
-- holds it whatever the stations do.
CREATE TABLE TFRelPContasRef (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGOCONTA CHAR(28) NOT NULL,
    CENTROCUSTO CHAR(28) NOT NULL,
    CODIGOPLANOREF CHAR(2) NOT NULL,
    CODIGOCONTAREF CHAR(30) NOT NULL,
    DESCRICAO CHAR(80),
    PRIMARY KEY (CODIGOEMP, CODIGOCONTA, CODIGOPLANOREF)
);

CREATE INDEX TFRelPContasRef_REF ON TFRelPContasRef (CODIGOPLANOREF, CODIGOCONTAREF);

-- The terms and the mappings of a company must not outlive it.
CREATE TRIGGER EMPRESA_REFERENCIAL BEFORE DELETE ON Empresa
WHEN EXISTS (SELECT 1 FROM TERMOABERTURA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM TFRelPContasRef D WHERE D.CODIGOEMP = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
