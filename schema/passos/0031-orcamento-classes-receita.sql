-- The monthly budget of the analytic accounts and the revenue classes of the
-- tax estimate. Both tables stood as placeholders with other columns and no
-- window wrote them: they are made again with their own columns.

-- One row per company, plan, account and month (the month's first day); the
-- budgeted revenue and expense, never negative, at least one not zero.
DROP TABLE CCORCAMENTO;

CREATE TABLE CCORCAMENTO (
    CODIGOEMP CHAR(2) NOT NULL,
    CODIGOPLANO CHAR(3) NOT NULL,
    CODIGOCONTA CHAR(10) NOT NULL,
    REFERENCIA DATE NOT NULL,
    RECEITA NUMERIC(15,2) NOT NULL,
    DESPESAS NUMERIC(15,2) NOT NULL,
    PRIMARY KEY (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, REFERENCIA)
);

-- The accounts whose movement is gross revenue ("RB") or financial revenue
-- ("RF"); an account may stand in both classes. Stamped with the day and the
-- user of the insertion; never updated.
DROP TABLE CCSEGREGADA;

CREATE TABLE CCSEGREGADA (
    CODIGOEMP CHAR(2) NOT NULL,
    CLASSE CHAR(2) NOT NULL,
    CODIGOPLANO CHAR(3) NOT NULL,
    CODIGOCONTA CHAR(10) NOT NULL,
    DATAATUAL DATE,
    CODIGOMATRICULA CHAR(15),
    PRIMARY KEY (CODIGOEMP, CLASSE, CODIGOPLANO, CODIGOCONTA)
);
