-- The receivables parameters kept by the registers program and read by the
-- suite's receivables module: the collection receipt, the transfer of titles
-- to another company of the group, the withheld-tax minimums and the return of
-- a receipt. Columns stand in the windows' order: the copier inserts by
-- position.

-- One row per company.
CREATE TABLE PARAMCRBREC (
    CodigoEmp CHAR(2) NOT NULL,
    NUMCOLOBS NUMERIC(5,0),
    OBSPADRAO CHAR(55),
    IMPOBSPADRAO CHAR(1),
    IMPNROCONTRATO CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);

-- One row per origin and destination company. The bank-account columns alone
-- stood here before, without a destination: those rows are kept whole apart.
CREATE TABLE ParamCRBTrnAnterior AS SELECT * FROM ParamCRBTrn;
DROP TABLE ParamCRBTrn;
CREATE TABLE PARAMCRBTRN (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoEmpDest CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8),
    CodigoDocumento CHAR(10),
    CodigoAplicacao CHAR(15),
    CodigoCategoria CHAR(2),
    CodigoBancoC CHAR(3),
    CodigoAgenciaC CHAR(10),
    CodigoContaC CHAR(12),
    CodigoCarteiraC CHAR(2),
    CodigoBanco CHAR(3),
    CodigoAgencia CHAR(10),
    CodigoConta CHAR(12),
    CodigoCarteira CHAR(2),
    DoctoRecebimento CHAR(10),
    TransDesconto CHAR(1),
    TransJuros CHAR(1),
    TransMulta CHAR(1),
    TransComissao CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoEmpDest)
);

-- One row per company: per tax the minimum amount, the monthly income above
-- which it is computed and the date ('E' issue, 'V' due) that places a title
-- in the month.
CREATE TABLE PARAMCRBIMP (
    CodigoEmp CHAR(2) NOT NULL,
    ValorIRRF NUMERIC(15,2),
    ValorINSS NUMERIC(15,2),
    ValorCSLL NUMERIC(15,2),
    ValorCOFINS NUMERIC(15,2),
    ValorPIS NUMERIC(15,2),
    ValorISS NUMERIC(15,2),
    ValMaxIRRF NUMERIC(15,2),
    ValMaxINSS NUMERIC(15,2),
    ValMaxCSLL NUMERIC(15,2),
    ValMaxCOFINS NUMERIC(15,2),
    ValMaxPIS NUMERIC(15,2),
    ValMaxISS NUMERIC(15,2),
    PeriodIRRF CHAR(1),
    PeriodINSS CHAR(1),
    PeriodCSLL CHAR(1),
    PeriodCOFINS CHAR(1),
    PeriodPIS CHAR(1),
    PeriodISS CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);

-- One row per company.
CREATE TABLE PARAMCRBDEV (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8),
    CodigoDocumento CHAR(10),
    CodigoAplicacao CHAR(15),
    CodigoCategoria CHAR(2),
    DoctoDevolucao CHAR(10),
    AplicacaoDevolucao CHAR(15),
    CategoriaDevolucao CHAR(2),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);
