-- The company's bank holidays (Feriado), each bank's web-service account
-- (ParamBanWS), the party standing for each bank (BancoParticipante), and per
-- document type its species at each bank (DocEsp) and the application and
-- category of its bank expense (AplicacaoCatDoc). The cross-company copier
-- inserts whole rows by position: the columns stand in the order it expects.
-- The suite's modules read the web-service key and token as stored.

CREATE TABLE Feriado (
    CodigoEmp CHAR(2) NOT NULL,
    Feriado DATE NOT NULL,
    Descricao CHAR(30),
    PRIMARY KEY (CodigoEmp, Feriado)
);

CREATE TABLE ParamBanWS (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    IdConta CHAR(100),
    Responsavel CHAR(100),
    UrlApi CHAR(100),
    ApiKey CHAR(100),
    Token CHAR(100),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco)
);

CREATE TABLE BancoParticipante (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    TipoEmpresa CHAR(1),
    CodigoEmpresa CHAR(5),
    DataAtual DATE,
    MatrAtual CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco)
);

CREATE TABLE DocEsp (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoEspecie CHAR(2),
    Observacao CHAR(30),
    CodigoEspecieB CHAR(3),
    PRIMARY KEY (CodigoEmp, CodigoDocumento, CodigoBanco)
);

CREATE TABLE AplicacaoCatDoc (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoDocumento CHAR(10) NOT NULL,
    CodigoAplicacao CHAR(15),
    CodigoCategoria CHAR(2),
    Observacao CHAR(30),
    DataAtual DATE,
    Matricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoDocumento)
);
