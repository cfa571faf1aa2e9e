-- The staged copy of a company's payables and receivables operations and of
-- their parties for the IN86 files of suppliers and clients: texts
-- blank-padded to their file fields, dates "YYYYMMDD", amounts never negative.
-- Every operation keeps its own row: the kind ('P' payables, 'R' receivables),
-- the unit and the series belong to its identity. Derived rows, refilled by
-- every run: they stay out of the company's dependants.

CREATE TABLE TFFinTitulo (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGOCONTA CHAR(28),
    CODPARTICIPANTE CHAR(14) NOT NULL,
    DATAOPERACAO CHAR(8) NOT NULL,
    HISTORICO CHAR(50),
    VALOROPERACAO NUMERIC(17,2),
    TIPOOPERACAO CHAR(1) NOT NULL,
    TIPODOCUMENTO CHAR(3) NOT NULL,
    NUMERODOCUMENTO CHAR(12) NOT NULL,
    VALORORIGINAL NUMERIC(17,2),
    DATAEMISSAO CHAR(8),
    DATAVENCIMENTO CHAR(8),
    NUMEROARQUIVO CHAR(12),
    TIPO CHAR(1) NOT NULL,
    CODIGOUNIDADE CHAR(8) NOT NULL,
    SERIE CHAR(3) NOT NULL,
    PRIMARY KEY (CODIGOEMP, TIPO, CODPARTICIPANTE, TIPODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, SERIE,
                 DATAOPERACAO, TIPOOPERACAO)
);

-- The files read the operations of a period in account order.
CREATE INDEX TFFinTitulo_DATA ON TFFinTitulo (CODIGOEMP, DATAOPERACAO, CODIGOCONTA);

CREATE TABLE TFCadastroPJPF (
    CODIGOEMP CHAR(2) NOT NULL,
    DATAATUALIZACAO CHAR(8),
    CODPARTICIPANTE CHAR(14) NOT NULL,
    CNPJCPF CHAR(14),
    INSCESTADUAL CHAR(14),
    INSCMUNICIPAL CHAR(14),
    RAZAOSOCIAL CHAR(70),
    ENDERECO CHAR(60),
    BAIRRO CHAR(20),
    MUNICIPIO CHAR(20),
    UF CHAR(2),
    PAIS CHAR(20),
    CEP CHAR(8),
    CONTATO CHAR(20),
    TELEFONE CHAR(20),
    FAX CHAR(20),
    CELULAR CHAR(20),
    CARGO CHAR(20),
    CEPPOSTAL CHAR(8),
    CAIXAPOSTAL CHAR(10),
    EMAIL CHAR(80),
    PRIMARY KEY (CODIGOEMP, CODPARTICIPANTE)
);
