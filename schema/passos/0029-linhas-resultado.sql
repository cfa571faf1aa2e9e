-- The lines of the income statement of the digital accounting book, per
-- company, plan, referential chart and month, and the company accounts whose
-- balances make up each line. The copy of lines to a new period inserts without
-- a column list: the columns keep this order.

-- The values reach 99.999.999.999.999,99: wider than a double keeps, so the
-- embedded database holds them as their exact decimal.
CREATE TABLE TFRegEspecifico (
    CODIGOEMP CHAR(2) NOT NULL,
    CodigoPlano CHAR(3) NOT NULL,
    Arquivo CHAR(5) NOT NULL,
    CodigoPlanoRef CHAR(2) NOT NULL,
    Registro CHAR(4) NOT NULL,
    Periodo CHAR(6) NOT NULL,
    Sequencia CHAR(4) NOT NULL,
    CodigoContaAgl CHAR(30) NOT NULL,
    Total CHAR(1),
    Grau CHAR(1),
    Descricao CHAR(110),
    CodigoContaAglSup CHAR(30),
    Valor NUMERIC(16,2),
    TipoValor CHAR(1),
    Sinal CHAR(1),
    ValorAnt NUMERIC(16,2),
    TipoValorAnt CHAR(1),
    SinalAnt CHAR(1),
    NotaRef CHAR(12),
    PRIMARY KEY (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia)
);

-- An agglutination code names one line of a period, whatever the stations do.
CREATE UNIQUE INDEX TFRegEspecifico_AGL ON TFRegEspecifico
    (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, CodigoContaAgl);

CREATE TABLE TFRegEspecificoD (
    CODIGOEMP CHAR(2) NOT NULL,
    CodigoPlano CHAR(3) NOT NULL,
    Arquivo CHAR(5) NOT NULL,
    CodigoPlanoRef CHAR(2) NOT NULL,
    Registro CHAR(4) NOT NULL,
    Periodo CHAR(6) NOT NULL,
    Sequencia CHAR(4) NOT NULL,
    CodigoConta CHAR(10) NOT NULL,
    DataAtual DATETIME,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia, CodigoConta)
);

-- The file writers read, per account, the lines of a period that hold it.
CREATE INDEX TFRegEspecificoD_CONTA ON TFRegEspecificoD
    (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, CodigoConta);
