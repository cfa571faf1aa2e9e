-- The bank register: the payment types of a company's banks, the public list
-- of the banks' codes (the name proposed for a new bank), the guards that keep
-- a bank, agency, account, wallet or payment type while rows still name it, and
-- the index the movement checks of the register read.

-- Payment types of a bank, grouped by operation type.
CREATE TABLE TipoPagamento (
    CodigoEmp CHAR(2) NOT NULL,
    CodigoBanco CHAR(3) NOT NULL,
    TipoOperacao CHAR(1) NOT NULL,
    TipoPagamento CHAR(2) NOT NULL,
    Descricao CHAR(30),
    PRIMARY KEY (CodigoEmp, CodigoBanco, TipoOperacao, TipoPagamento)
);

-- The clearing codes of the central bank's public list, shared by every company.
CREATE TABLE BANCOCOMPE (
    Codigo CHAR(3) NOT NULL,
    ISPB CHAR(8),
    Nome VARCHAR(60),
    PRIMARY KEY (Codigo)
);

CREATE INDEX MovimentoBanco_Agencia ON MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta);
CREATE INDEX FormaPagamento_Tipo ON FormaPagamento (CodigoEmp, CodigoBanco, TipoOperacao, TipoPagamento);

CREATE TRIGGER BANCO_USADO BEFORE DELETE ON Banco
WHEN EXISTS (SELECT 1 FROM Agencia D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CONTA D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM Carteira D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM FormaPagamento D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM TipoPagamento D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM INSTRUCAO D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM MovimentoBanco D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

CREATE TRIGGER AGENCIA_USADA BEFORE DELETE ON Agencia
WHEN EXISTS (SELECT 1 FROM CONTA D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CodigoAgencia = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM MovimentoBanco D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CodigoAgencia = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

CREATE TRIGGER CONTA_USADA BEFORE DELETE ON CONTA
WHEN EXISTS (SELECT 1 FROM MovimentoBanco D WHERE D.CodigoEmp = OLD.CODIGOEMP AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CodigoAgencia = OLD.CodigoAgencia AND D.CodigoConta = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

CREATE TRIGGER CARTEIRA_USADA BEFORE DELETE ON Carteira
WHEN EXISTS (SELECT 1 FROM CONTA D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CarteiraSR = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM InfoCobCFT D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.CodigoCarteira = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

CREATE TRIGGER TIPOPAGAMENTO_USADO BEFORE DELETE ON TipoPagamento
WHEN EXISTS (SELECT 1 FROM FormaPagamento D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.CodigoBanco = OLD.CodigoBanco
                 AND D.TipoOperacao = OLD.TipoOperacao AND D.TipoPagamento = OLD.TipoPagamento)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
