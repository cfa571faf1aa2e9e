-- The staged copy of a company's ledger for the IN86 and MANAD files: the
-- period's entry lines, monthly balances, chart of accounts and the
-- applications the entries use, texts blank-padded to their file fields,
-- dates "YYYYMMDD", amounts never negative with the side in its own column.
-- Derived rows, refilled by every run: they stay out of the company's
-- dependants.

CREATE TABLE TFCtbLanc (
    CODIGOEMP CHAR(2) NOT NULL,
    DATALANCAMENTO CHAR(8),
    CODIGOCONTA CHAR(28),
    CENTROCUSTO CHAR(28),
    CODIGOCONTAC CHAR(28),
    VALOR NUMERIC(17,2),
    SINAL CHAR(1),
    NUMEROARQUIVO CHAR(12) NOT NULL,
    NUMEROLANC CHAR(12) NOT NULL,
    HISTORICO CHAR(150),
    PRIMARY KEY (CODIGOEMP, NUMEROARQUIVO, NUMEROLANC)
);

CREATE INDEX TFCtbLanc_DATA ON TFCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA);

CREATE TABLE TFCtbSaldo (
    CODIGOEMP CHAR(2) NOT NULL,
    DATASALDOINI CHAR(8) NOT NULL,
    CODIGOCONTA CHAR(28) NOT NULL,
    VALORSALDOINI NUMERIC(17,2),
    SINALSALDOINI CHAR(1),
    VALORDEBITO NUMERIC(17,2),
    VALORCREDITO NUMERIC(17,2),
    VALORSALDOFIN NUMERIC(17,2),
    SINALSALDOFIN CHAR(1),
    PRIMARY KEY (CODIGOEMP, DATASALDOINI, CODIGOCONTA)
);

-- The chart file reads each account's balance rows of the period.
CREATE INDEX TFCtbSaldo_CONTA ON TFCtbSaldo (CODIGOEMP, CODIGOCONTA, DATASALDOINI);

CREATE TABLE TFPlanoContas (
    CODIGOEMP CHAR(2) NOT NULL,
    DATAATUALIZACAO CHAR(8),
    CODIGOCONTA CHAR(28) NOT NULL,
    TIPOCONTA CHAR(1),
    CONTATOTALIZA CHAR(28),
    DESCRICAO CHAR(45),
    GRUPO CHAR(20),
    GRAU CHAR(1),
    CONTADERESULTADO CHAR(1),
    PRIMARY KEY (CODIGOEMP, CODIGOCONTA)
);

-- The chart file reads the accounts that total into each synthetic one.
CREATE INDEX TFPlanoContas_TOTALIZA ON TFPlanoContas (CODIGOEMP, CONTATOTALIZA);

CREATE TABLE TFCentroCusto (
    CODIGOEMP CHAR(2) NOT NULL,
    DATAATUALIZACAO CHAR(8),
    CENTROCUSTO CHAR(28) NOT NULL,
    DESCRICAO CHAR(45),
    PRIMARY KEY (CODIGOEMP, CENTROCUSTO)
);
