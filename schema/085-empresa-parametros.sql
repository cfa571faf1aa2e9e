-- Signer qualification codes of the bookkeeping files, the holders and signers
-- of each company and the closing date of each financial module per company.

CREATE TABLE QUALASSINANTE (
    Codigo CHAR(3) NOT NULL,
    Descricao VARCHAR(70),
    ABREVIADA VARCHAR(30),
    PRIMARY KEY (Codigo)
);

-- At most the slots "01" and "02"; the bookkeeping files read the rows whose
-- SIGNATARIO is 'S'.
CREATE TABLE TITULAR (
    CodigoEmp CHAR(2) NOT NULL,
    SEQUENCIATITULAR CHAR(2) NOT NULL,
    NomeTITULAR CHAR(50),
    CGCTITULAR CHAR(14),
    CPFTITULAR CHAR(11),
    QUALASSINANTE CHAR(3),
    EMAIL CHAR(60),
    SIGNATARIO CHAR(1),
    PRIMARY KEY (CodigoEmp, SEQUENCIATITULAR)
);

-- Modules: CR receivables, CP payables, MB bank movements, AT fixed assets.
CREATE TABLE PARAMMODDATAF (
    CodigoEmp CHAR(2) NOT NULL,
    Modulo CHAR(2) NOT NULL,
    DataFechamento DATE,
    PRIMARY KEY (CodigoEmp, Modulo)
);
