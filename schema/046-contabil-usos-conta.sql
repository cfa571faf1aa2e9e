-- Where other areas name a ledger account: the account register refuses to
-- delete an account still named by a bank account (CONTA, with the bank
-- register in 060-bancos.sql) or a pending entry of the modules.

-- Pending entries of the modules; the closing-date checks read the origin and
-- the registration date ("YYYYMMDD"); a batch deletion sets the entries its
-- import took (unit and number) back to pending.
CREATE TABLE CTBALCON (
    CODIGOEMP CHAR(2) NOT NULL,
    PLANO_CONTAS CHAR(5),
    CONTA_CONTABIL CHAR(11),
    FLAG_CONT_LOTE CHAR(1),
    ORIGEM_LANC_CONT CHAR(2),
    DATA_CAD_LANC CHAR(8),
    CODIGOUNIDADE CHAR(8),
    NRO_LANC_CONTABIL INTEGER
);
