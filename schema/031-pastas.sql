-- Remembered output folders per company, user and purpose.
CREATE TABLE PARAMIMPINT (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoMatricula CHAR(15) NOT NULL,
    OPCAO CHAR(10) NOT NULL,
    LOCALANEXO CHAR(150),
    PRIMARY KEY (CodigoEmp, CodigoMatricula, OPCAO)
);
