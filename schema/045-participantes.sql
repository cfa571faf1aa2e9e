-- The parties shared by all companies (clients, suppliers, carriers,
-- representatives, others), their status codes and credit situations, and the
-- party satellites the pickers read: alternative addresses, commission data,
-- holders, credit, collection and payment data, and the credit-limit bands.

-- Columns in the order of the party register's insert.
CREATE TABLE SUPAEMPR (
    AEMPR_TIPO CHAR(1) NOT NULL,
    AEMPR_CODIGO CHAR(5) NOT NULL,
    AEMPR_CGC CHAR(15),
    AEMPR_CPF CHAR(11),
    AEMPR_RAZAO_SOCIAL VARCHAR(55),
    AEMPR_NOME_ABREV VARCHAR(20),
    AEMPR_DILI CHAR(2),
    AEMPR_REPR CHAR(5),
    AEMPR_CONTA CHAR(11),
    AEMPR_STATUS CHAR(2),
    AEMPR_CGC_CPF CHAR(1),
    AEMPR_INSC_EST CHAR(15),
    AEMPR_INSC_MUN CHAR(15),
    AEMPR_RUA_AV CHAR(40),
    AEMPR_NRO INTEGER,
    AEMPR_COMPL CHAR(10),
    AEMPR_BAIRRO_DIST CHAR(30),
    AEMPR_CEP INTEGER,
    AEMPR_CIDADE CHAR(30),
    AEMPR_ESTADO CHAR(2),
    AEMPR_NOME_CONT1 CHAR(20),
    AEMPR_FONE_CONT1 CHAR(20),
    AEMPR_TELEX_CONT1 CHAR(20),
    AEMPR_FAX_CONT1 CHAR(20),
    AEMPR_NOME_CONT2 CHAR(20),
    AEMPR_FONE_CONT2 CHAR(20),
    AEMPR_TELEX_CONT2 CHAR(20),
    AEMPR_FAX_CONT2 CHAR(20),
    AEMPR_NOME_CONT3 CHAR(20),
    AEMPR_FONE_CONT3 CHAR(20),
    AEMPR_TELEX_CONT3 CHAR(20),
    AEMPR_DT_ULT_ATUAL CHAR(8),
    AEMPR_DT_CADASTRO CHAR(8),
    AEMPR_CEP_POSTAL INTEGER,
    AEMPR_CAIXA_POSTAL CHAR(10),
    AEMPR_OBSERVACOES CHAR(55),
    AEMPR_PAIS CHAR(2),
    PRIMARY KEY (AEMPR_TIPO, AEMPR_CODIGO)
);

CREATE TABLE GRLASTEM (
    ASTEM_CODIGO CHAR(2) NOT NULL,
    ASTEM_DESCRICAO CHAR(80),
    ASTEM_ABREVIADA CHAR(20),
    ASTEM_INATIVO CHAR(1),
    PRIMARY KEY (ASTEM_CODIGO)
);

-- What a party in each credit situation may do; read by the suite's other modules.
CREATE TABLE SITUACAOCRED (
    Codigo CHAR(1) NOT NULL,
    NOME CHAR(30),
    DiasAtraso INTEGER,
    PermitePed CHAR(1),
    PermiteNff CHAR(1),
    PermitePro CHAR(1),
    PermitePrj CHAR(1),
    CriticaAtraso CHAR(1),
    CalcLimiteCre CHAR(1),
    PRIMARY KEY (Codigo)
);

-- Status codes of the party follow-up history; ATIVO 'S' may be given to entries.
CREATE TABLE STATUSHCOB (
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    ATIVO CHAR(1),
    PRIMARY KEY (Codigo)
);

-- The party follow-up history: the least its status register's delete check reads.
CREATE TABLE HISTCOBRANCA (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    REGISTRO DATE NOT NULL,
    HORA CHAR(4) NOT NULL,
    STATUS CHAR(2),
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa, REGISTRO, HORA)
);

CREATE TABLE SUPAENDR (
    AENDR_TIPO_EMPR CHAR(1) NOT NULL,
    AENDR_CODIGO CHAR(5) NOT NULL,
    AENDR_NUM_ENDER CHAR(2) NOT NULL,
    AENDR_RUA_AV CHAR(40),
    AENDR_NRO INTEGER,
    AENDR_COMPL CHAR(10),
    AENDR_BAIRRO_DIST CHAR(30),
    AENDR_CEP INTEGER,
    AENDR_CIDADE CHAR(30),
    AENDR_ESTADO CHAR(2),
    AENDR_PAIS CHAR(2),
    AENDR_CGC_CPF CHAR(1),
    AENDR_CGC CHAR(15),
    AENDR_CPF CHAR(11),
    AENDR_INSC_EST CHAR(15),
    PRIMARY KEY (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER)
);

CREATE TABLE SUPADREP (
    ADREP_TIPO CHAR(1) NOT NULL,
    ADREP_CODIGO CHAR(5) NOT NULL,
    ADREP_ZONA_ATUA CHAR(2),
    ADREP_MERCADO CHAR(2),
    ADREP_TIPO_COMI CHAR(1),
    ADREP_PERC_COMI NUMERIC(7,2),
    PRIMARY KEY (ADREP_TIPO, ADREP_CODIGO)
);

-- Written by modules outside this system.
CREATE TABLE InfoExtCFT (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    LOCREG CHAR(30),
    NUMREG CHAR(20),
    DATAREG DATE,
    NomeTITULAR1 CHAR(50),
    CGCTITULAR1 CHAR(14),
    CPFTITULAR1 CHAR(11),
    TELEFONE1 CHAR(11),
    EMAIL1 CHAR(60),
    NomeTITULAR2 CHAR(50),
    CGCTITULAR2 CHAR(14),
    CPFTITULAR2 CHAR(11),
    TELEFONE2 CHAR(11),
    EMAIL2 CHAR(60),
    NomeTITULAR3 CHAR(50),
    CGCTITULAR3 CHAR(14),
    CPFTITULAR3 CHAR(11),
    TELEFONE3 CHAR(11),
    EMAIL3 CHAR(60),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa)
);

CREATE TABLE InfoCredCFT (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    SituacaoCred CHAR(2),
    LimiteCred NUMERIC(15,2),
    CanalVendas CHAR(2),
    Mercado CHAR(2),
    PRIMARY KEY (TipoEmpresa, CodigoEmpresa)
);

CREATE TABLE InfoCobCFT (
    CodigoEmp CHAR(2) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoBanco CHAR(3),
    CodigoAgencia CHAR(10),
    CodigoConta CHAR(12),
    CodigoCarteira CHAR(2),
    PercentualJuros NUMERIC(7,4),
    PercentualDescF NUMERIC(7,4),
    PercentualDescC NUMERIC(7,4),
    PRIMARY KEY (CodigoEmp, TipoEmpresa, CodigoEmpresa)
);

CREATE TABLE CPAAEMDF (
    AEMDF_EMPRESA CHAR(2) NOT NULL,
    AEMDF_UNIDADE CHAR(8) NOT NULL,
    AEMDF_TIPO CHAR(1) NOT NULL,
    AEMDF_CODIGO CHAR(5) NOT NULL,
    AEMDF_BANCO CHAR(3),
    AEMDF_AGENCIA CHAR(10),
    AEMDF_CONTA_CORR CHAR(12),
    AEMDF_FORMA_PGTO CHAR(2),
    PRIMARY KEY (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO)
);

-- A band's limit is QtdReferencias times Referencia.
CREATE TABLE TabLimCred (
    Codigo CHAR(1) NOT NULL,
    Descricao CHAR(30),
    QtdReferencias INTEGER,
    Referencia NUMERIC(15,2),
    CalcLimiteCre CHAR(1),
    Matricula CHAR(15),
    DataAtual DATE,
    PRIMARY KEY (Codigo)
);
