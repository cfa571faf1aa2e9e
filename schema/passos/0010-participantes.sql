-- The party register: the satellites its deletion clears that were missing
-- (e-mail addresses, DIRF codes, and the least of the receivables- and
-- sales-side rows and of the holders other modules keep), and the two views
-- that count what still names a party: VIEWDELEMPR (rows that keep a party from
-- being deleted) and VIEWCRIEMPR (rows per table whose meaning a change of the
-- party's CNPJ or CPF touches). An installation of the integrated application
-- replaces both views with its own.

CREATE TABLE IF NOT EXISTS SUPAMAIL (
    AMAIL_TIPO CHAR(1) NOT NULL,
    AMAIL_CODIGO CHAR(5) NOT NULL,
    AMAIL_ACESSO CHAR(1) NOT NULL,
    AMAIL_IDENTIFICA CHAR(20) NOT NULL,
    AMAIL_E_MAIL_WWW CHAR(50),
    PRIMARY KEY (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_ACESSO, AMAIL_IDENTIFICA)
);

CREATE TABLE IF NOT EXISTS PARAMDIRFEMP (
    CodigoEmp CHAR(2) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CRIRRF CHAR(4),
    CRINSS CHAR(4),
    CRCSLL CHAR(4),
    CRCOFINS CHAR(4),
    CRPIS CHAR(4),
    CRISS CHAR(4),
    DataAtu DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, TipoEmpresa, CodigoEmpresa)
);

-- Receivables-side data of a party, of the form of CPAAEMDF.
CREATE TABLE IF NOT EXISTS CREAEMDF (
    AEMDF_EMPRESA CHAR(2) NOT NULL,
    AEMDF_UNIDADE CHAR(8) NOT NULL,
    AEMDF_TIPO CHAR(1) NOT NULL,
    AEMDF_CODIGO CHAR(5) NOT NULL,
    PRIMARY KEY (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO)
);

-- Sales-side data of a party; AEMFD_SITUACAO mirrors its credit situation.
CREATE TABLE IF NOT EXISTS VNDAEMFD (
    AEMFD_TIPO CHAR(1) NOT NULL,
    AEMFD_CODIGO CHAR(5) NOT NULL,
    AEMFD_SITUACAO CHAR(1),
    PRIMARY KEY (AEMFD_TIPO, AEMFD_CODIGO)
);

CREATE TABLE IF NOT EXISTS VNDAEMDF (
    AEMDF_TIPO CHAR(1) NOT NULL,
    AEMDF_CODIGO CHAR(5) NOT NULL,
    PRIMARY KEY (AEMDF_TIPO, AEMDF_CODIGO)
);

-- Holders of a party kept by another module; one keeps the party from being deleted.
CREATE TABLE IF NOT EXISTS CADTITULAR (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    Sequencia INTEGER NOT NULL,
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa, Sequencia)
);

CREATE INDEX IF NOT EXISTS CTBALCON_EMPRESA ON CTBALCON (TIPO_EMPRESA, COD_EMPRESA);
CREATE INDEX IF NOT EXISTS DocumentoR_Empresa ON DocumentoR (TipoEmpresa, CodigoEmpresa);
CREATE INDEX IF NOT EXISTS DocumentoP_Empresa ON DocumentoP (TipoEmpresa, CodigoEmpresa);
CREATE INDEX IF NOT EXISTS MovimentoBanco_Empresa ON MovimentoBanco (TipoEmpresa, CodigoEmpresa);
CREATE INDEX IF NOT EXISTS CCTIPOEMPRESAVM_Empresa ON CCTIPOEMPRESAVM (TipoEmpresa, CodigoEmpresa);

-- Pending entries and exchange-variation accounts of the party.
CREATE VIEW VIEWDELEMPR AS
    SELECT TIPO_EMPRESA, COD_EMPRESA FROM CTBALCON
    UNION ALL
    SELECT TipoEmpresa AS TIPO_EMPRESA, CodigoEmpresa AS COD_EMPRESA FROM CCTIPOEMPRESAVM;

CREATE VIEW VIEWCRIEMPR AS
    SELECT TIPO_EMPRESA, COD_EMPRESA, 'CTB ' AS COD_REG_TABELA, COUNT(*) AS NRO_REG_TABELA
    FROM CTBALCON GROUP BY TIPO_EMPRESA, COD_EMPRESA
    UNION ALL
    SELECT TipoEmpresa AS TIPO_EMPRESA, CodigoEmpresa AS COD_EMPRESA, 'CCVM' AS COD_REG_TABELA,
           COUNT(*) AS NRO_REG_TABELA
    FROM CCTIPOEMPRESAVM GROUP BY TipoEmpresa, CodigoEmpresa;
