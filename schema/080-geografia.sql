-- The Brazilian states, their municipalities and the postal codes, against
-- which the company register checks the typed address. Other modules of the
-- suite maintain them.

CREATE TABLE GRLAUFED (
    UNIDADE_FEDERACAO CHAR(2) NOT NULL,
    DESCRICAO_UF VARCHAR(30),
    PRIMARY KEY (UNIDADE_FEDERACAO)
);

CREATE TABLE GRLAMUNI (
    UNIDADE_FEDERACAO CHAR(2) NOT NULL,
    MUNICIPIO CHAR(30) NOT NULL,
    PRIMARY KEY (UNIDADE_FEDERACAO, MUNICIPIO)
);

CREATE TABLE CEP (
    CEP CHAR(8) NOT NULL,
    Endereco VARCHAR(80),
    TipoLogr VARCHAR(20),
    Complemento VARCHAR(55),
    Bairro VARCHAR(55),
    Cidade VARCHAR(55),
    UF CHAR(2),
    PRIMARY KEY (CEP)
);
