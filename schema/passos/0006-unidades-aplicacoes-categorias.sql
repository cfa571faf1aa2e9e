-- Units, applications and categories kept by their own registers: the status
-- description of 80 characters, the application change log, the category
-- permission rules, the service-invoice layouts and tax regimes a unit names,
-- and the columns of the other modules' tables that the reference counts read.

-- Application statuses: a description of 80 characters, as the register writes it.
CREATE TABLE GRLASTAP_nova (
    ASTAP_CODIGO VARCHAR(10) NOT NULL,
    ASTAP_DESCRICAO VARCHAR(80),
    ASTAP_ABREVIADA VARCHAR(20),
    PRIMARY KEY (ASTAP_CODIGO)
);

INSERT INTO GRLASTAP_nova (ASTAP_CODIGO, ASTAP_DESCRICAO, ASTAP_ABREVIADA)
    SELECT ASTAP_CODIGO, ASTAP_DESCRICAO, ASTAP_ABREVIADA FROM GRLASTAP;

DROP TABLE GRLASTAP;

ALTER TABLE GRLASTAP_nova RENAME TO GRLASTAP;

-- One row per logged change of an application: Evento blank for the
-- application itself, Sequencia the operation "01" to "07".
CREATE TABLE LogContrato (
    CodigoEmp CHAR(2) NOT NULL,
    Contrato CHAR(15) NOT NULL,
    Evento CHAR(10) NOT NULL,
    DataLog DATE NOT NULL,
    Sequencia CHAR(2) NOT NULL,
    Operacao CHAR(30),
    Original CHAR(30),
    Novo CHAR(30),
    CodigoMatricula CHAR(15)
);
CREATE INDEX LogContrato_Contrato ON LogContrato (Contrato, Evento);

-- Category permission rules; the copier inserts by position, so the columns
-- stand in this order.
CREATE TABLE AplicacaoCategoria (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoAplicacao CHAR(15) NOT NULL,
    CodigoCategoria CHAR(2) NOT NULL,
    Observacao CHAR(30),
    DataAtual DATE,
    Matricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoAplicacao, CodigoCategoria)
);
CREATE INDEX AplicacaoCategoria_Aplicacao ON AplicacaoCategoria (CodigoAplicacao);
CREATE INDEX AplicacaoCategoria_Categoria ON AplicacaoCategoria (CodigoCategoria);

CREATE TABLE TEMPRESACategoria (
    CodigoEmp CHAR(2) NOT NULL,
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoCategoria CHAR(2) NOT NULL,
    Observacao CHAR(30),
    DataAtual DATE,
    Matricula CHAR(15),
    PRIMARY KEY (CodigoEmp, TipoEmpresa, CodigoCategoria)
);
CREATE INDEX TEMPRESACategoria_Categoria ON TEMPRESACategoria (CodigoCategoria);

ALTER TABLE InfoCategoriaCFT ADD COLUMN
    Observacao CHAR(30);
ALTER TABLE InfoCategoriaCFT ADD COLUMN
    DataAtual DATE;
ALTER TABLE InfoCategoriaCFT ADD COLUMN
    Matricula CHAR(15);
CREATE INDEX InfoCategoriaCFT_Categoria ON InfoCategoriaCFT (CodigoCategoria);

-- Service-invoice file layouts: one row per field of a line type.
CREATE TABLE LayoutNFS (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoLY CHAR(2) NOT NULL,
    CodigoServico CHAR(1) NOT NULL,
    CodigoLinha CHAR(1) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Nome VARCHAR(40),
    Posicao INTEGER,
    TAMANHO INTEGER,
    NATUREZA CHAR(1),
    Tipo CHAR(1),
    CONTEUDO VARCHAR(254),
    PRIMARY KEY (CodigoEmp, CodigoLY, CodigoServico, CodigoLinha, Codigo)
);

-- Special tax regimes of the service invoice; the first database holds the
-- national model's codes.
CREATE TABLE CodRegTrib (
    Codigo CHAR(2) NOT NULL,
    Descricao VARCHAR(80),
    PRIMARY KEY (Codigo)
);

-- Contract events and their billing, written by the contracts module.
CREATE TABLE CADEVENTOS (
    CodigoEmp CHAR(2) NOT NULL,
    Unidade CHAR(8),
    Aplicacao CHAR(15),
    Evento CHAR(10),
    Categoria CHAR(2),
    TipoEVENTO CHAR(1),
    GERACAOCOB DATE,
    LIBCOB DATE,
    MatrLib CHAR(15),
    CONCLUSAO DATE,
    MatrConc CHAR(15),
    DataAtual DATE,
    CodigoMatricula CHAR(15)
);
CREATE INDEX CADEVENTOS_Aplicacao ON CADEVENTOS (Aplicacao, CodigoEmp, Unidade);
CREATE INDEX CADEVENTOS_Unidade ON CADEVENTOS (CodigoEmp, Unidade);
CREATE INDEX CADEVENTOS_Categoria ON CADEVENTOS (Categoria, TipoEVENTO);

CREATE TABLE EVENTOEMCOB (
    CodigoEmp CHAR(2) NOT NULL,
    Aplicacao CHAR(15),
    Evento CHAR(10),
    PARCELA CHAR(2)
);
CREATE INDEX EVENTOEMCOB_Aplicacao ON EVENTOEMCOB (CodigoEmp, Aplicacao, PARCELA);

-- Tables of other modules that only the application reference counts read.
CREATE TABLE APONTAMENTO (
    CodigoEmp CHAR(2) NOT NULL,
    Aplicacao CHAR(15)
);
CREATE INDEX APONTAMENTO_Aplicacao ON APONTAMENTO (Aplicacao, CodigoEmp);

CREATE TABLE CSTAplicacao (
    CodigoEmp CHAR(2) NOT NULL,
    Aplicacao CHAR(15)
);
CREATE INDEX CSTAplicacao_Aplicacao ON CSTAplicacao (Aplicacao, CodigoEmp);

CREATE TABLE SALDOAPLICACAO (
    CodigoEmp CHAR(2) NOT NULL,
    Aplicacao CHAR(15)
);
CREATE INDEX SALDOAPLICACAO_Aplicacao ON SALDOAPLICACAO (Aplicacao);

CREATE TABLE AplicacaoORCAMENTO (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoAplicacao CHAR(15),
    Referencia DATE
);
CREATE INDEX AplicacaoORCAMENTO_Aplicacao ON AplicacaoORCAMENTO (CodigoAplicacao, Referencia);

CREATE TABLE TRANSFBENS (
    CodigoEmp CHAR(2) NOT NULL,
    UnidadeORI CHAR(8),
    AplicacaoORI CHAR(15),
    UnidadeDEST CHAR(8),
    AplicacaoDEST CHAR(15)
);
CREATE INDEX TRANSFBENS_Origem ON TRANSFBENS (AplicacaoORI, CodigoEmp, UnidadeORI);
CREATE INDEX TRANSFBENS_Destino ON TRANSFBENS (AplicacaoDEST, CodigoEmp, UnidadeDEST);

ALTER TABLE CADBENS ADD COLUMN
    UNIDADEORI CHAR(8);
ALTER TABLE CADBENS ADD COLUMN
    APLICACAOORI CHAR(15);
ALTER TABLE CADBENS ADD COLUMN
    BAIXA DATE;
CREATE INDEX CADBENS_Origem ON CADBENS (APLICACAOORI, CODIGOEMP, UNIDADEORI);
CREATE INDEX CADBENS_Destino ON CADBENS (APLICACAODEST, CODIGOEMP, UNIDADEDEST);

ALTER TABLE APLICACAOP ADD COLUMN
    RECEBIMENTO DATE;
ALTER TABLE APLICACAOR ADD COLUMN
    RECEBIMENTO DATE;
CREATE INDEX APLICACAOP_Aplicacao ON APLICACAOP (CodigoAplicacao, CodigoEmp, CodigoUnidade);
CREATE INDEX APLICACAOR_Aplicacao ON APLICACAOR (CodigoAplicacao, CodigoEmp, CodigoUnidade);
CREATE INDEX APLICACAOP_Categoria ON APLICACAOP (CodigoCategoria);
CREATE INDEX APLICACAOR_Categoria ON APLICACAOR (CodigoCategoria);

ALTER TABLE RateioDespesa ADD COLUMN
    AplicacaoORI CHAR(15);
ALTER TABLE RateioDespesa ADD COLUMN
    AplicacaoDEST CHAR(15);
ALTER TABLE RateioReceita ADD COLUMN
    AplicacaoORI CHAR(15);
ALTER TABLE RateioReceita ADD COLUMN
    AplicacaoDEST CHAR(15);
CREATE INDEX RateioDespesa_Origem ON RateioDespesa (AplicacaoORI);
CREATE INDEX RateioDespesa_Destino ON RateioDespesa (AplicacaoDEST);
CREATE INDEX RateioReceita_Origem ON RateioReceita (AplicacaoORI);
CREATE INDEX RateioReceita_Destino ON RateioReceita (AplicacaoDEST);

CREATE INDEX MovimentoBanco_Aplicacao ON MovimentoBanco (Aplicacao);
CREATE INDEX MovimentoBanco_Categoria ON MovimentoBanco (Categoria, Sinal);
CREATE INDEX MovimentoBanco_Unidade ON MovimentoBanco (CodigoEmp, CodigoUnidade);
CREATE INDEX INFOCONTR_Aplicacao ON INFOCONTR (Aplicacao);
CREATE INDEX CONTACONTABIL_Aplicacao ON CONTACONTABIL (APLICACAO);
CREATE INDEX CONTARATEIO_Aplicacao ON CONTARATEIO (APLICACAO);
CREATE INDEX LOTEDETALHE_Aplicacao ON LOTEDETALHE (APLICACAO);
CREATE INDEX LOTEDETALHE_Unidade ON LOTEDETALHE (CODIGOEMP, CODIGOUNIDADE);
CREATE INDEX CONTARATATV_Aplicacao ON CONTARATATV (APLICACAO, CODIGOEMP);
CREATE INDEX GRLAAPDT_Aplicacao ON GRLAAPDT (AAPDT_APLICACAO);
CREATE INDEX GRLAAPLC_Status ON GRLAAPLC (AAPLC_STATUS);
CREATE INDEX Categoria_Classe ON Categoria (Classe);

-- The integrated business application's applications in use; its own
-- installation replaces the view. Here it names none.
CREATE VIEW VIEWDELAPLC AS
    SELECT AAPLC_CODIGO AS APLICACAO FROM GRLAAPLC WHERE 1 = 0;

-- A unit still named by cost centres, application unit rows, journal lines or
-- pending entries stays.
CREATE TRIGGER UNIDADE_USADA BEFORE DELETE ON Unidade
WHEN EXISTS (SELECT 1 FROM CENTRODECUSTO D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoUnidade = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM GRLAAPDT D WHERE D.AAPDT_EMPRESA = OLD.CodigoEmp AND D.AAPDT_UNIDADE = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CODIGOUNIDADE = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CTBALCON D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CODIGOUNIDADE = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

-- A category still named by payables, receivables, permission rules or
-- posting rules stays.
CREATE TRIGGER CATEGORIA_USADA BEFORE DELETE ON Categoria
WHEN EXISTS (SELECT 1 FROM APLICACAOP D WHERE D.CodigoCategoria = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM APLICACAOR D WHERE D.CodigoCategoria = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM AplicacaoCategoria D WHERE D.CodigoCategoria = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM TEMPRESACategoria D WHERE D.CodigoCategoria = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM InfoCategoriaCFT D WHERE D.CodigoCategoria = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CCategoriaAplicacao D WHERE D.Categoria = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
