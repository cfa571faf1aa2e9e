-- What the start-up reads and writes beside the users: print and attachment
-- folders, per-user screen options, the version of each module per company and
-- the stations where a module is running.

CREATE TABLE PARAMIMP (
    CodigoEmp CHAR(2) NOT NULL,
    LOCALIMP VARCHAR(255),
    LOCALANEXO VARCHAR(255),
    PRIMARY KEY (CodigoEmp)
);

CREATE TABLE PARAMAMB (
    USUARIO CHAR(15) NOT NULL,
    AMBTELAS CHAR(1),
    PRIMARY KEY (USUARIO)
);

CREATE TABLE PARAMAMBMR (
    USUARIO CHAR(15) NOT NULL,
    MODULO CHAR(15) NOT NULL,
    RESAJUSTADA CHAR(1),
    PRIMARY KEY (USUARIO, MODULO)
);

CREATE TABLE DocNumero (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(10) NOT NULL,
    Numero CHAR(10),
    PRIMARY KEY (CodigoEmp, Codigo)
);

CREATE TABLE InfoConex (
    CodigoMatricula CHAR(15) NOT NULL,
    Aplicacao CHAR(15) NOT NULL,
    Conexao CHAR(15),
    DataAtual DATE,
    PRIMARY KEY (CodigoMatricula, Aplicacao)
);
