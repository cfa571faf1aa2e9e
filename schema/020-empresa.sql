-- The companies of the group, their accounting parameters and cost centres.

CREATE TABLE Empresa (
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(55),
    NomeAbrev VARCHAR(20),
    Endereco VARCHAR(50),
    Bairro VARCHAR(30),
    Cidade VARCHAR(30),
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
    IES VARCHAR(20),
    INSCMUNI VARCHAR(20),
    EMAIL VARCHAR(60),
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
