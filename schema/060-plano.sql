-- The accounts of each chart of a company.

CREATE TABLE PLANODETALHE (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoPlano CHAR(3) NOT NULL,
    CodigoConta CHAR(10) NOT NULL,
    Descricao VARCHAR(50),
    PRIMARY KEY (CodigoEmp, CodigoPlano, CodigoConta)
);
