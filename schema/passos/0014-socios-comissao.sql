-- The partners of a party (InfoSocioCFT; a partner's CNPJ or CPF is also looked
-- up across parties, to propose its name), and the commission data of a party
-- (SUPADREP) with its market at the width of the markets' register and the date
-- and user of its last change. SUPADREP is made anew: its market was narrower.

CREATE TABLE InfoSocioCFT (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CNPJCPF CHAR(14) NOT NULL,
    Nome CHAR(55),
    Telefone CHAR(20),
    Email CHAR(60),
    AnalisaCredito CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa, CNPJCPF)
);

CREATE INDEX InfoSocioCFT_CNPJCPF ON InfoSocioCFT (CNPJCPF);

CREATE TABLE SUPADREP_nova (
    ADREP_TIPO CHAR(1) NOT NULL,
    ADREP_CODIGO CHAR(5) NOT NULL,
    ADREP_ZONA_ATUA CHAR(2),
    ADREP_MERCADO CHAR(10),
    ADREP_TIPO_COMI CHAR(1),
    ADREP_PERC_COMI NUMERIC(7,2),
    ADREP_DATA_ULT_ATU CHAR(8),
    ADREP_MATRICULA CHAR(15),
    PRIMARY KEY (ADREP_TIPO, ADREP_CODIGO)
);

INSERT INTO SUPADREP_nova (ADREP_TIPO, ADREP_CODIGO, ADREP_ZONA_ATUA, ADREP_MERCADO, ADREP_TIPO_COMI, ADREP_PERC_COMI)
    SELECT ADREP_TIPO, ADREP_CODIGO, ADREP_ZONA_ATUA, ADREP_MERCADO, ADREP_TIPO_COMI, ADREP_PERC_COMI FROM SUPADREP;

DROP TABLE SUPADREP;

ALTER TABLE SUPADREP_nova RENAME TO SUPADREP;
