-- A party's credit, collection and payment data: the market code takes its ten
-- characters, the three registers record when and by whom they were last
-- written, credit situations set by hand are logged, and the least of the
-- payables rows the repointing of open instalments and the advance account's
-- removal read (the instalments' collection account, the transfer parameters,
-- payment batches, account credits, cheques and remittances).

CREATE TABLE InfoCredCFT_nova (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    SituacaoCred CHAR(2),
    LimiteCred NUMERIC(15,2),
    CanalVendas CHAR(2),
    Mercado CHAR(10),
    DataAtual DATETIME,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa)
);
INSERT INTO InfoCredCFT_nova (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred, CanalVendas, Mercado)
    SELECT TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred, CanalVendas, Mercado FROM InfoCredCFT;
DROP TABLE InfoCredCFT;
ALTER TABLE InfoCredCFT_nova RENAME TO InfoCredCFT;

ALTER TABLE InfoCobCFT ADD COLUMN
    DataAtual DATETIME;
ALTER TABLE InfoCobCFT ADD COLUMN
    CodigoMatricula CHAR(15);

-- "YYYYMMDD" of the server's date.
ALTER TABLE CPAAEMDF ADD COLUMN
    AEMDF_DATA_ULT_ATU CHAR(8);
ALTER TABLE CPAAEMDF ADD COLUMN
    AEMDF_MATRICULA CHAR(15);

-- One row per credit situation set or changed by hand; two changes may share a second.
CREATE TABLE LogCredito (
    CodigoEmp CHAR(2) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    DataLog DATETIME NOT NULL,
    Operacao CHAR(10),
    SituacaoAnt CHAR(1),
    SituacaoPos CHAR(1),
    VencimentoAte DATE,
    ValorMin NUMERIC(15,2),
    DiasAtraso INTEGER,
    ValorAtraso NUMERIC(15,2),
    CodigoMatricula CHAR(15)
);
CREATE INDEX LogCredito_Empresa ON LogCredito (TipoEmpresa, CodigoEmpresa, DataLog);

-- Where an instalment is to be paid or collected.
ALTER TABLE ParcelaP ADD COLUMN
    BancoCobranca CHAR(3);
ALTER TABLE ParcelaP ADD COLUMN
    AgenciaCobranca CHAR(10);
ALTER TABLE ParcelaP ADD COLUMN
    ContaCobranca CHAR(12);
ALTER TABLE ParcelaR ADD COLUMN
    BancoCobranca CHAR(3);
ALTER TABLE ParcelaR ADD COLUMN
    AgenciaCobranca CHAR(10);
ALTER TABLE ParcelaR ADD COLUMN
    ContaCobranca CHAR(12);

-- The bank accounts the receivables transfers use.
CREATE TABLE IF NOT EXISTS ParamCRBTrn (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoAgencia CHAR(10) NOT NULL,
    CodigoConta CHAR(12) NOT NULL,
    PRIMARY KEY (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta)
);

-- Payable instalments already in a payment process: in a payment batch, paid by
-- account credit or by cheque, or sent in a remittance file.
CREATE TABLE IF NOT EXISTS BORDERO (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Parcela CHAR(2) NOT NULL
);
CREATE INDEX IF NOT EXISTS BORDERO_Parcela ON BORDERO (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa,
    CodigoDocumento, Serie, Numero, Parcela);
CREATE TABLE IF NOT EXISTS CREDITOCONTA (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Parcela CHAR(2) NOT NULL
);
CREATE INDEX IF NOT EXISTS CREDITOCONTA_Parcela ON CREDITOCONTA (CodigoEmp, CodigoUnidade, TipoEmpresa,
    CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela);
CREATE TABLE IF NOT EXISTS CHEQUE (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Parcela CHAR(2) NOT NULL
);
CREATE INDEX IF NOT EXISTS CHEQUE_Parcela ON CHEQUE (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa,
    CodigoDocumento, Serie, Numero, Parcela);
CREATE TABLE IF NOT EXISTS REMESSAP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Parcela CHAR(2) NOT NULL
);
CREATE INDEX IF NOT EXISTS REMESSAP_Parcela ON REMESSAP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa,
    CodigoDocumento, Serie, Numero, Parcela);
