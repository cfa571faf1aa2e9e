-- The companies of the group. Every text column is written at its full width:
-- texts blank-padded, numeric texts (phones, CEP, CNPJ, codes) with leading zeros.

CREATE TABLE Empresa (
    Codigo CHAR(2) NOT NULL,
    Nome CHAR(55),
    NomeAbrev CHAR(20),
    Endereco CHAR(50),
    Bairro CHAR(30),
    Cidade CHAR(30),
    Estado CHAR(2),
    CEP CHAR(8),
    TELEFONE1 CHAR(10),
    TELEFONE2 CHAR(10),
    RAMAL1 CHAR(4),
    RAMAL2 CHAR(4),
    FAX1 CHAR(10),
    FAX2 CHAR(10),
    RAMALFAX1 CHAR(4),
    RAMALFAX2 CHAR(4),
    CGC CHAR(14),
    IES CHAR(20),
    INSCMUNI CHAR(20),
    EMAIL CHAR(60),
    TipoEmpresa CHAR(1),
    CodigoEmpresa CHAR(5),
    MOEDAPADRAO CHAR(5),
    ENDCOBRANCA CHAR(2),
    ENDPAGAMENTO CHAR(2),
    USAVXI CHAR(1),
    PRIMARY KEY (Codigo)
);


-- Change log of the company register and of the company's accounting parameters;
-- rows are only inserted.
CREATE TABLE LOGEMPRESA (
    CodigoEmp CHAR(2) NOT NULL,
    DataLog DATE NOT NULL,
    Operacao CHAR(20),
    Original CHAR(30),
    Novo CHAR(30),
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, DataLog)
);
