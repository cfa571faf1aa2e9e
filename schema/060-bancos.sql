-- The bank register of each company: banks, agencies, bank accounts, the
-- company's default accounts per kind, collection wallets, payment forms,
-- collection instructions, and the bank movements other modules write.

CREATE TABLE Banco (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(3) NOT NULL,
    Nome CHAR(30),
    PERCIMPOSTO NUMERIC(7,2),
    VALDESPCOB NUMERIC(15,2),
    MOEDA CHAR(5),
    AGENCIABANCO CHAR(10),
    PRIMARY KEY (CodigoEmp, Codigo)
);

CREATE TABLE Agencia (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(10) NOT NULL,
    Nome CHAR(30),
    GERENTE CHAR(30),
    TELEFONE CHAR(11),
    RAMAL CHAR(4),
    CELULAR CHAR(11),
    RAMALC CHAR(4),
    FAX CHAR(11),
    RAMALFAX CHAR(4),
    CONTAAGENCIA CHAR(12),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

-- A party's advance account is numbered by its type, its code and six blanks.
CREATE TABLE CONTA (
    CODIGOEMP CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoAgencia CHAR(10) NOT NULL,
    Codigo CHAR(12) NOT NULL,
    Descricao CHAR(30),
    Identificacao CHAR(20),
    SeqRemessa INTEGER,
    SeqRetorno INTEGER,
    ContaContabil CHAR(10),
    SeqRemessaCPA INTEGER,
    SeqRetornoCPA INTEGER,
    Inativa CHAR(1),
    CriticaSaldoReg CHAR(1),
    CriticaSaldoBai CHAR(1),
    Interna CHAR(1),
    Limite NUMERIC(15,2),
    IdentificacaoSR CHAR(20),
    CarteiraSR CHAR(2),
    DescontoBol CHAR(1),
    JurosBol CHAR(1),
    MultaBol CHAR(1),
    DespBancBol CHAR(1),
    AgrupaVencBol CHAR(1),
    GeraRemessaBol CHAR(1),
    GeraRemessaBolSR CHAR(1),
    Instrucao1Bol CHAR(2),
    Instrucao2Bol CHAR(2),
    AntecipaBol INTEGER,
    DataAnteBol CHAR(1),
    AltDataAnteBol CHAR(1),
    ValorMinimoBol NUMERIC(15,2),
    ValorMaximoBol NUMERIC(15,2),
    SeqBolBancar CHAR(10),
    CarteiraPreImp CHAR(2),
    EmiteBoletaBB CHAR(1),
    FluxoCaixa CHAR(1),
    GeraEDI CHAR(1),
    BloqueiaArqRet CHAR(1),
    ContaCreditoCC CHAR(1),
    Investimento CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo)
);

-- Kinds: CP payments, CR receipts, MB bank movements, CN cancellations,
-- AD the agency of the parties' advance accounts.
CREATE TABLE ContaPadrao (
    CodigoEmp CHAR(2) NOT NULL,
    Tipo CHAR(2) NOT NULL,
    CodigoBanco CHAR(3),
    CodigoAgencia CHAR(10),
    CodigoConta CHAR(12),
    PRIMARY KEY (CodigoEmp, Tipo)
);

CREATE TABLE Carteira (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    CarteiraExt CHAR(3),
    DiasRegMov INTEGER,
    Desconto CHAR(1),
    Caucao CHAR(1),
    Garantia CHAR(1),
    DataAtual DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

CREATE TABLE FormaPagamento (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    CodigoBarras CHAR(1),
    CodBarrasBanco CHAR(1),
    SEGMENTOB CHAR(1),
    TipoOperacao CHAR(1),
    TipoPagamento CHAR(2),
    TipoPIX CHAR(1),
    CodigoCamComp CHAR(3),
    DataAtual DATE,
    Matricula CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

CREATE TABLE INSTRUCAO (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    Codigo CHAR(2) NOT NULL,
    Descricao CHAR(30),
    PRIMARY KEY (CodigoEmp, CodigoBanco, Codigo)
);

-- Written by the bank module. Sinal '1' money enters the account, '2' it
-- leaves, '3' never posted; Manual 'S' typed, 'N' generated; Transferencia 'S'
-- one side of a transfer; Contabilizado 'S' posted to accounting.
CREATE TABLE MovimentoBanco (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    CodigoAgencia CHAR(10) NOT NULL,
    CodigoConta CHAR(12) NOT NULL,
    CodigoDocumento CHAR(10),
    Numero CHAR(10),
    CodigoUnidade CHAR(8),
    TipoEmpresa CHAR(1),
    CodigoEmpresa CHAR(5),
    DATA DATE,
    Sinal CHAR(1),
    Valor NUMERIC(15,2),
    Aplicacao CHAR(15),
    Categoria CHAR(2),
    Historico VARCHAR(255),
    Transferencia CHAR(1),
    Adiantamento CHAR(1),
    Manual CHAR(1),
    Contabilizado CHAR(1)
);
CREATE INDEX MovimentoBanco_Data ON MovimentoBanco (CodigoEmp, DATA);
