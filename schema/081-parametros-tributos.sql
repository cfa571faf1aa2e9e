-- Federal tax parameters of a company, one row per validity date: each row
-- holds from its VIGENCIA until the company's next later one. A company with
-- such rows cannot be deleted.

CREATE TABLE PARAMTRIBEMP (
    CodigoEmp CHAR(2) NOT NULL REFERENCES Empresa (Codigo),
    VIGENCIA DATE NOT NULL,
    Tipo CHAR(1),
    CodigoAtiv CHAR(2),
    PIS CHAR(1),
    PisPerc NUMERIC(5,2),
    PISDia CHAR(2),
    PISCodRec CHAR(5),
    COFINS CHAR(1),
    COFINSPerc NUMERIC(5,2),
    COFINSDia CHAR(2),
    COFINSCodRec CHAR(5),
    CSLL CHAR(1),
    CSLLPerc NUMERIC(5,2),
    CSLLDia CHAR(2),
    CSLLCodRec CHAR(5),
    CSLLPercBCPres NUMERIC(5,2),
    IRFP CHAR(1),
    IRFPPerc NUMERIC(5,2),
    IRFPDia CHAR(2),
    IRPJCodRec CHAR(5),
    IRFPPercBCPres NUMERIC(5,2),
    IRFPValParcExc NUMERIC(12,2),
    IRFPPercParcExc NUMERIC(5,2),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, VIGENCIA)
);
