-- Countries, regions, states, municipalities and postal codes, shared by all
-- companies. Every address of the suite names a state of GRLAUFED and, as its
-- city, the short name MUNICIPIO of a municipality of that state. The registers
-- check these references before they write (and refuse the deletes that would
-- break them), so the tables carry no foreign keys of their own.

CREATE TABLE GRLAPAIS (
    PAIS CHAR(2) NOT NULL,
    DESCRICAO_PAIS CHAR(80),
    ABREVIADA_PAIS CHAR(20),
    COD_PAIS_IBGE CHAR(5),
    PRIMARY KEY (PAIS)
);

CREATE TABLE GRLAREGI (
    REGIAO_UF CHAR(15) NOT NULL,
    DESCRICAO_REGIAO CHAR(80),
    ABREVIADA_REGIAO CHAR(20),
    PRIMARY KEY (REGIAO_UF)
);

-- BASE_DIF_UF: '0' when a state is inserted; read by other modules only.
CREATE TABLE GRLAUFED (
    UNIDADE_FEDERACAO CHAR(2) NOT NULL,
    DESCRICAO_UF CHAR(80),
    ABREVIADA_UF CHAR(20),
    COD_UF_IBGE CHAR(2),
    COD_SINIEF_UF CHAR(2),
    REGIAO_UF CHAR(15),
    BASE_DIF_UF VARCHAR(10),
    PRIMARY KEY (UNIDADE_FEDERACAO)
);

CREATE TABLE GRLAMUNI (
    UNIDADE_FEDERACAO CHAR(2) NOT NULL,
    MUNICIPIO CHAR(30) NOT NULL,
    DESC_MUNICIPIO CHAR(80),
    COD_MUNIC_IBGE CHAR(7),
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

-- The delete guards of states and municipalities look rows up by these.
CREATE INDEX CEP_UF_CIDADE ON CEP (UF, Cidade);
