-- Standard histories and document types per company, currencies and their
-- dated quotations.

CREATE TABLE HISTORICO (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(3) NOT NULL,
    Nome VARCHAR(255),
    PRIMARY KEY (CodigoEmp, Codigo)
);

-- Sinal '1' positive, '2' negative, '3' none; Aplicacao '1' automatic, '2'
-- manual, '3' both; Tipo '1' generic to '6' forecast.
CREATE TABLE Documento (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(10) NOT NULL,
    Nome VARCHAR(30),
    Sinal CHAR(1),
    Aplicacao CHAR(1),
    Codigohist CHAR(3),
    Tipo CHAR(1),
    Contabiliza CHAR(1),
    IncideImp CHAR(1),
    SeqAutomatica CHAR(1),
    Compensa CHAR(1),
    CalculaSC CHAR(1),
    PRIMARY KEY (CodigoEmp, Codigo)
);

CREATE TABLE GRLAMOED (
    AMOED_CODIGO CHAR(5) NOT NULL,
    AMOED_DESCRICAO VARCHAR(30),
    PRIMARY KEY (AMOED_CODIGO)
);

-- Several quotations of one currency and date may exist.
CREATE TABLE GRLACOTA (
    ACOTA_MOEDA_COTA CHAR(5) NOT NULL,
    ACOTA_DATA_COTA CHAR(8) NOT NULL,
    ACOTA_VALOR_COTA NUMERIC(19,4)
);
CREATE INDEX GRLACOTA_CHAVE ON GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA);
