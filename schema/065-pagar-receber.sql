-- What the payables, receivables and service-invoice modules of the suite keep
-- and these programs only read: their parameters, documents and instalments,
-- the marks of what was posted to accounting, bank returns, groupings and
-- advances. Only the columns read here are given.

CREATE TABLE PARAMRECR (
    CodigoEmp CHAR(2) NOT NULL,
    PermEmissaoFut CHAR(1),
    PermVencNUtil CHAR(1),
    CritDiasVenc INTEGER,
    PermBaixaFut CHAR(1),
    CritDiasBaix INTEGER,
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp)
);

CREATE TABLE PARAMPAGP (
    CodigoEmp CHAR(2) NOT NULL,
    CritDiasVenc INTEGER,
    PRIMARY KEY (CodigoEmp)
);

CREATE TABLE DocumentoP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Emissao DATE,
    Chegada DATE,
    Cadastro DATE,
    Status CHAR(2),
    ValorTotal NUMERIC(15,2),
    Moeda CHAR(5),
    Historico VARCHAR(255),
    Manual CHAR(1),
    DocRef CHAR(10),
    NumRef CHAR(10),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero)
);

CREATE TABLE ParcelaP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Parcela CHAR(2) NOT NULL,
    Recebimento DATE,
    DoctoRecebimento CHAR(10),
    Vencimento DATE,
    NumeroRecebimento CHAR(10),
    BancoRecebimento CHAR(3),
    AgenciaRecebimento CHAR(10),
    ContaRecebimento CHAR(12),
    Contabilizado CHAR(1),
    Valor NUMERIC(15,2),
    ValorMulta NUMERIC(15,2),
    ValorJuros NUMERIC(15,2),
    ValorDesconto NUMERIC(15,2),
    ValorIRRF NUMERIC(15,2),
    ValorINSS NUMERIC(15,2),
    ValorCSLL NUMERIC(15,2),
    ValorCOFINS NUMERIC(15,2),
    ValorPIS NUMERIC(15,2),
    ValorISS NUMERIC(15,2),
    ValorRURAL NUMERIC(15,2),
    ValorRAT NUMERIC(15,2),
    ValorSENAR NUMERIC(15,2),
    ValorOutroD NUMERIC(15,2),
    ValorOutroC NUMERIC(15,2),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela)
);

CREATE TABLE DocumentoR (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Emissao DATE,
    Cadastro DATE,
    Status CHAR(2),
    ValorTotal NUMERIC(15,2),
    Chegada DATE,
    Moeda CHAR(5),
    Historico VARCHAR(255),
    Manual CHAR(1),
    DocRef CHAR(10),
    NumRef CHAR(10),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero)
);

CREATE TABLE ParcelaR (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8) NOT NULL,
    TipoEmpresa CHAR(1),
    CodigoEmpresa CHAR(5),
    CodigoDocumento CHAR(10) NOT NULL,
    Serie CHAR(3) NOT NULL,
    Numero CHAR(10) NOT NULL,
    Parcela CHAR(2) NOT NULL,
    Recebimento DATE,
    DoctoRecebimento CHAR(10),
    Vencimento DATE,
    NumeroRecebimento CHAR(10),
    BancoRecebimento CHAR(3),
    AgenciaRecebimento CHAR(10),
    ContaRecebimento CHAR(12),
    Contabilizado CHAR(1),
    Movimento DATE,
    CodigoCarteira CHAR(2),
    Valor NUMERIC(15,2),
    ValorMulta NUMERIC(15,2),
    ValorJuros NUMERIC(15,2),
    ValorDesconto NUMERIC(15,2),
    ValorIRRF NUMERIC(15,2),
    ValorINSS NUMERIC(15,2),
    ValorCSLL NUMERIC(15,2),
    ValorCOFINS NUMERIC(15,2),
    ValorPIS NUMERIC(15,2),
    ValorISS NUMERIC(15,2),
    ValorOutroD NUMERIC(15,2),
    ValorOutroC NUMERIC(15,2),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela)
);


-- The marks of what was posted to accounting are in 048-contabil-pendentes.sql.

CREATE TABLE RETORNOD (
    CodigoEmp CHAR(2) NOT NULL,
    ECodigoUnidade CHAR(8),
    ETipoEmpresa CHAR(1),
    ECodigoEmpresa CHAR(5),
    ECodigoDocumento CHAR(10),
    ENumero CHAR(10),
    ESerie CHAR(3),
    EParcela CHAR(2)
);

-- Instalments grouped into a generated document: the columns ending in R
-- name the grouped instalment, the others the generated document.
CREATE TABLE DOCAGRUPADOR (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8),
    CodigoDocumento CHAR(10),
    Numero CHAR(10),
    Serie CHAR(3),
    CodigoUnidadeR CHAR(8),
    CodigoDocumentoR CHAR(10),
    NumeroR CHAR(10),
    SerieR CHAR(3),
    ParcelaR CHAR(2)
);

CREATE TABLE DOCAGRUPADOP (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8),
    TipoEmpresa CHAR(1),
    CodigoEmpresa CHAR(5),
    CodigoDocumento CHAR(10),
    Numero CHAR(10),
    Serie CHAR(3),
    CodigoUnidadeR CHAR(8),
    TipoEmpresaR CHAR(1),
    CodigoEmpresaR CHAR(5),
    CodigoDocumentoR CHAR(10),
    NumeroR CHAR(10),
    SerieR CHAR(3),
    ParcelaR CHAR(2)
);

-- Instalments tied to advances.
CREATE TABLE PAPCBANCOADT (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8),
    TipoEmpresa CHAR(1),
    CodigoEmpresa CHAR(5),
    CodigoDocumento CHAR(10),
    Numero CHAR(10),
    Serie CHAR(3),
    Parcela CHAR(2)
);

CREATE TABLE PARCBANCOADT (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoUnidade CHAR(8),
    CodigoDocumento CHAR(10),
    Numero CHAR(10),
    Serie CHAR(3),
    Parcela CHAR(2)
);

-- Documents named in the XML-import parameters and the service-invoice note types.
CREATE TABLE ParamCRBIXML (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10),
    CodigoDocumento1 CHAR(10)
);

CREATE TABLE ParamPAGIXML (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10),
    CodigoDocumento1 CHAR(10),
    CodigoDocumento2 CHAR(10),
    CodigoDocumento3 CHAR(10),
    CodigoDocumento4 CHAR(10)
);

CREATE TABLE TipoNotaF (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL
);
