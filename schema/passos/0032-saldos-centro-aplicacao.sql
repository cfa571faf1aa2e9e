-- The monthly movements per cost centre and per application that the suite's
-- other modules keep: this system only reads them (the cost queries and their
-- chart). MES is the month as "YYYYMM"; the movement of a row is DEBITO minus
-- CREDITO. The application table already existed with its company and code
-- (the application register looks there for applications in use): it gains
-- the plan, the month and the amounts.
CREATE TABLE SALDOCENTROC (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    CodigoCentro CHAR(10) NOT NULL,
    CODIGOPLANO CHAR(3) NOT NULL,
    MES CHAR(6) NOT NULL,
    DEBITO NUMERIC(15,2),
    CREDITO NUMERIC(15,2),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, CodigoCentro, CODIGOPLANO, MES)
);

ALTER TABLE SALDOAPLICACAO ADD COLUMN
    CODIGOPLANO CHAR(3);
ALTER TABLE SALDOAPLICACAO ADD COLUMN
    MES CHAR(6);
ALTER TABLE SALDOAPLICACAO ADD COLUMN
    DEBITO NUMERIC(15,2);
ALTER TABLE SALDOAPLICACAO ADD COLUMN
    CREDITO NUMERIC(15,2);
CREATE INDEX SALDOAPLICACAO_Plano_Mes ON SALDOAPLICACAO (CodigoEmp, CODIGOPLANO, MES);
