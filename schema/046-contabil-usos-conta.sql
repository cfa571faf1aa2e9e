-- Where other areas name a ledger account: the account register refuses to
-- delete an account still named by a bank account or a pending entry of the
-- modules. Only the columns it reads are given here.

CREATE TABLE CONTA (
    CODIGOEMP CHAR(2) NOT NULL,
    Codigo CHAR(10) NOT NULL,
    ContaContabil CHAR(10),
    PRIMARY KEY (CODIGOEMP, Codigo)
);

CREATE TABLE CTBALCON (
    CODIGOEMP CHAR(2) NOT NULL,
    PLANO_CONTAS CHAR(5),
    CONTA_CONTABIL CHAR(11),
    FLAG_CONT_LOTE CHAR(1),
    ORIGEM_LANC_CONT CHAR(2),
    DATA_CAD_LANC CHAR(8)
);
