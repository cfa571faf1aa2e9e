-- The user-defined statements: their lines, and the accounts whose balances make
-- up a line's value. The columns stand in this order on purpose: the copy of a
-- statement inserts rows by position.
CREATE TABLE CCRegDemostra (
    CODIGOEMP CHAR(2) NOT NULL,
    CodigoPlano CHAR(3) NOT NULL,
    Codigo CHAR(10) NOT NULL,
    Titulo CHAR(80),
    Sequencia CHAR(4) NOT NULL,
    TituloDet CHAR(80),
    Grau CHAR(1),
    CODIGOGRUPO CHAR(4),
    TotalGrupo CHAR(1),
    TotalGeral CHAR(1),
    TipoValor CHAR(1),
    Sinal CHAR(1),
    PRIMARY KEY (CODIGOEMP, CodigoPlano, Codigo, Sequencia)
);

CREATE TABLE CCRegDemostraD (
    CODIGOEMP CHAR(2) NOT NULL,
    CodigoPlano CHAR(3) NOT NULL,
    CODIGO CHAR(10) NOT NULL,
    Sequencia CHAR(4) NOT NULL,
    CodigoConta CHAR(10) NOT NULL,
    DataAtual DATETIME,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CODIGOEMP, CodigoPlano, CODIGO, Sequencia, CodigoConta)
);

-- A company's statements must not outlive it.
CREATE TRIGGER EMPRESA_DEMONSTRATIVOS BEFORE DELETE ON Empresa
WHEN EXISTS (SELECT 1 FROM CCRegDemostra D WHERE D.CODIGOEMP = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CCRegDemostraD D WHERE D.CODIGOEMP = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
