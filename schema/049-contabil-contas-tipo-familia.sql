-- Account templates per party type and per product family, and the tables of
-- the integrated business application that they are checked against and
-- pushed into.

-- The account that parties of a type are to carry, per company and plan.
CREATE TABLE CCTIPOEMP (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGOPLANO CHAR(3) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoConta CHAR(10),
    DATAATUAL DATE,
    CODIGOMATRICULA CHAR(15),
    PRIMARY KEY (CODIGOEMP, CODIGOPLANO, TipoEmpresa)
);

-- The ten accounts of the sales items of a sales family. Columns in the insert's order.
CREATE TABLE CCFamiliaV (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGOPLANO CHAR(3) NOT NULL,
    CODIGOFAM CHAR(10) NOT NULL,
    ContaCusto CHAR(10),
    ContaReceita CHAR(10),
    ContaDevolve CHAR(10),
    ContaDespIpi CHAR(10),
    ContaDespIcm CHAR(10),
    ContaDespDif CHAR(10),
    ContaDespIss CHAR(10),
    ContaDespPis CHAR(10),
    ContaDespCof CHAR(10),
    ContaDespSub CHAR(10),
    DATAATUAL DATE,
    CODIGOMATRICULA CHAR(15),
    PRIMARY KEY (CODIGOEMP, CODIGOPLANO, CODIGOFAM)
);

-- The four accounts of the cost items of a material family.
CREATE TABLE CCFamiliaM (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGOPLANO CHAR(3) NOT NULL,
    CODIGOFAM CHAR(10) NOT NULL,
    ContaReceb CHAR(10),
    ContaEstoque CHAR(10),
    ContaProcesso CHAR(10),
    ContaDespesa CHAR(10),
    DATAATUAL DATE,
    CODIGOMATRICULA CHAR(15),
    PRIMARY KEY (CODIGOEMP, CODIGOPLANO, CODIGOFAM)
);

-- Integrated business application (it shares the database and owns these
-- tables): only the columns this system reads or writes.

-- The plan the application uses, per company.
CREATE TABLE GRLAPCTI (
    EMPRESA CHAR(2) NOT NULL,
    PLANO_CONTAS CHAR(3),
    PRIMARY KEY (EMPRESA)
);

-- Sales families and material families, shared by all companies.
CREATE TABLE GRLAFAVE (
    AFAVE_CODIGO CHAR(10) NOT NULL,
    AFAVE_DESCRICAO VARCHAR(40),
    PRIMARY KEY (AFAVE_CODIGO)
);

CREATE TABLE GRLACOMC (
    ACOMC_COD_COMC CHAR(10) NOT NULL,
    ACOMC_DESCR_COMC VARCHAR(40),
    PRIMARY KEY (ACOMC_COD_COMC)
);

-- The sales family of a product and the material family of an item.
CREATE TABLE VNDADFIT (
    ADFIT_COD_ITEM CHAR(16) NOT NULL,
    ADFIT_FAM_VENDA CHAR(10),
    PRIMARY KEY (ADFIT_COD_ITEM)
);

CREATE TABLE ENGAITCD (
    AITCD_COD_ITEM CHAR(16) NOT NULL,
    AITCD_DESCRICAO VARCHAR(60),
    AITCD_COMMC_CODE CHAR(10),
    PRIMARY KEY (AITCD_COD_ITEM)
);

-- The sales and cost item registers, one row per company, unit and item.
CREATE TABLE VNDAVITM (
    AVITM_EMPRESA CHAR(2) NOT NULL,
    AVITM_UNIDADE CHAR(8) NOT NULL,
    AVITM_COD_ITEM CHAR(16) NOT NULL,
    AVITM_CNT_CONTABIL CHAR(11),
    AVITM_CNT_RECEITA CHAR(11),
    AVITM_CNT_DEVOLVE CHAR(11),
    AVITM_CNT_DESP_IPI CHAR(11),
    AVITM_CNT_DESP_ICM CHAR(11),
    AVITM_CNT_DESP_DIF CHAR(11),
    AVITM_CNT_DESP_ISS CHAR(11),
    AVITM_CNT_DESP_PIS CHAR(11),
    AVITM_CNT_DESP_COF CHAR(11),
    AVITM_CNT_DESP_SUB CHAR(11),
    PRIMARY KEY (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM)
);

CREATE TABLE CSTADCIT (
    ADCIT_EMPRESA CHAR(2) NOT NULL,
    ADCIT_UNIDADE CHAR(8) NOT NULL,
    ADCIT_COD_ITEM CHAR(16) NOT NULL,
    ADCIT_CONTA_REC CHAR(11),
    ADCIT_CONTA_ESTQ CHAR(11),
    ADCIT_CONTA_PROC CHAR(11),
    ADCIT_CONTA_DESP CHAR(11),
    PRIMARY KEY (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM)
);

-- The application's change log; appended without a column list, so the order
-- of the columns is fixed: company, unit, user, date "YYYYMMDD", time
-- "hhmmss0000", operation, item.
CREATE TABLE LOGALOGI (
    ALOGI_EMPRESA CHAR(2) NOT NULL,
    ALOGI_UNIDADE CHAR(8) NOT NULL,
    ALOGI_USUARIO CHAR(15),
    ALOGI_DATA CHAR(8),
    ALOGI_HORA CHAR(10),
    ALOGI_OPERACAO CHAR(1),
    ALOGI_COD_ITEM CHAR(16)
);
