-- Process locks between stations, the accounting operation log and the
-- accounting calendar.

-- One lock per company and process: a second taker's insert is refused.
CREATE TABLE DOCBLOQUEIO (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGO CHAR(20) NOT NULL,
    PARAMETRO CHAR(20),
    CODIGOMATRICULA CHAR(15),
    PRIMARY KEY (CODIGOEMP, CODIGO)
);

CREATE TABLE LOGCONTABIL (
    CodigoEmp CHAR(2) NOT NULL,
    DataLog DATETIME NOT NULL,
    TipoOperacao CHAR(1) NOT NULL,
    Operacao CHAR(41),
    Descricao CHAR(100),
    CodigoMatricula CHAR(15)
);

-- One row per company, second and type: the writer takes the next free second.
CREATE UNIQUE INDEX LOGCONTABIL_DATA ON LOGCONTABIL (CodigoEmp, DataLog, TipoOperacao);

CREATE TABLE CALECONTABIL (
    PERIODO CHAR(6) NOT NULL,
    PRIMARY KEY (PERIODO)
);
