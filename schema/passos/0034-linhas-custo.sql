-- The cost codes of the fiscal bookkeeping file, shared by every company, and
-- the cost-composition lines per company, plan and month (or year, month
-- "00") with the company accounts whose balances make up each line. The copy
-- of lines to a new period names every column; the columns keep this order.
CREATE TABLE TFContaCusto (
    CodigoCusto CHAR(3) NOT NULL,
    DESCRICAO CHAR(100) NOT NULL,
    VALIDADEINI DATE,
    VALIDADEFIN DATE,
    TIPO CHAR(3),
    Formato CHAR(2),
    Formula CHAR(100),
    PRIMARY KEY (CodigoCusto)
);

-- The values reach 99.999.999.999.999,99: wider than a double keeps, so the
-- embedded database holds them as their exact decimal.
CREATE TABLE TFRegEspCusto (
    CODIGOEMP CHAR(2) NOT NULL,
    CodigoPlano CHAR(3) NOT NULL,
    Arquivo CHAR(5) NOT NULL,
    Registro CHAR(4) NOT NULL,
    Periodo CHAR(6) NOT NULL,
    CodigoCusto CHAR(3) NOT NULL,
    Descricao CHAR(100),
    Valor NUMERIC(16,2),
    PRIMARY KEY (CODIGOEMP, CodigoPlano, Arquivo, Registro, Periodo, CodigoCusto)
);

-- The cost-code register refuses to delete a code a line uses.
CREATE INDEX TFRegEspCusto_CUSTO ON TFRegEspCusto (CodigoCusto);

CREATE TABLE TFRegEspCustoD (
    CODIGOEMP CHAR(2) NOT NULL,
    CodigoPlano CHAR(3) NOT NULL,
    Arquivo CHAR(5) NOT NULL,
    Registro CHAR(4) NOT NULL,
    Periodo CHAR(6) NOT NULL,
    CodigoCusto CHAR(3) NOT NULL,
    CodigoConta CHAR(10) NOT NULL,
    DataAtual DATETIME,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CODIGOEMP, CodigoPlano, Arquivo, Registro, Periodo, CodigoCusto, CodigoConta)
);
