-- Users and what they may open: the applications a user may use, the
-- electronic signatures per company, the user's rows of the integrated
-- application, the operation text of the change log widened to the 50
-- characters its writers pad it to, the user responsible for a follow-up
-- entry, and the views a user's deletion reads.

-- The applications a user may use, in every company.
CREATE TABLE GRLAMRAP (
    AMRAP_MATRICULA CHAR(15) NOT NULL,
    AMRAP_APLICACAO CHAR(15) NOT NULL,
    PRIMARY KEY (AMRAP_MATRICULA, AMRAP_APLICACAO)
);
CREATE INDEX GRLAMRAP_APLICACAO ON GRLAMRAP (AMRAP_APLICACAO);

-- A user's electronic signature and approval limit in a company; the signature
-- is kept upper-case and in clear, as the suite's modules compare it.
CREATE TABLE USUARIO (
    CodigoEmp CHAR(2) NOT NULL,
    Matricula CHAR(15) NOT NULL,
    ASSINATURA CHAR(8),
    Limite NUMERIC(15,2),
    PRIMARY KEY (CodigoEmp, Matricula)
);
CREATE INDEX USUARIO_MATRICULA ON USUARIO (Matricula);

-- The user's rows of the integrated application (written outside this system).
CREATE TABLE GRLAMADT (
    AMADT_MATRICULA CHAR(15) NOT NULL
);
CREATE INDEX GRLAMADT_MATRICULA ON GRLAMADT (AMADT_MATRICULA);

-- The change log: an operation of up to 50 characters.
CREATE TABLE LOGTABZEKO_nova (
    CodigoEmp CHAR(2) NOT NULL,
    Tabela VARCHAR(30) NOT NULL,
    Codigo VARCHAR(40) NOT NULL,
    Datalog DATE NOT NULL,
    Operacao VARCHAR(50),
    Original VARCHAR(255),
    Novo VARCHAR(255),
    CodigoMatricula CHAR(15)
);

INSERT INTO LOGTABZEKO_nova (CodigoEmp, Tabela, Codigo, Datalog, Operacao, Original, Novo, CodigoMatricula)
    SELECT CodigoEmp, Tabela, Codigo, Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGTABZEKO;

DROP TABLE LOGTABZEKO;

ALTER TABLE LOGTABZEKO_nova RENAME TO LOGTABZEKO;

CREATE INDEX LOGTABZEKO_CHAVE ON LOGTABZEKO (CodigoEmp, Tabela, Codigo, Datalog);

-- The user responsible for a follow-up entry.
ALTER TABLE HISTCOBRANCA ADD COLUMN
    Matricula CHAR(15);
CREATE INDEX HISTCOBRANCA_MATRICULA ON HISTCOBRANCA (Matricula);

-- What still names a user and keeps it from being deleted: one row per
-- follow-up entry the user is responsible for.
CREATE VIEW VIEWDELMATR AS
    SELECT Matricula AS MATRICULA FROM HISTCOBRANCA WHERE Matricula IS NOT NULL;

-- The same for the integrated application, which replaces this view when it
-- is installed; a company that uses it reads it as well.
CREATE VIEW DELVMATR AS
    SELECT AMATR_MATRICULA AS MATRICULA FROM GRLAMATR WHERE 1 = 0;
