-- The fiscal inventory of the integrated business application, which that
-- application writes and the accounting program only reads: per company,
-- unit, item and inventory date ("YYYYMMDD" text), the item's inventory value
-- in stock, in receiving and in process.
CREATE TABLE LVFARICD (
    ARICD_EMPRESA CHAR(2) NOT NULL,
    ARICD_UNIDADE CHAR(8) NOT NULL,
    ARICD_COD_ITEM CHAR(16) NOT NULL,
    ARICD_DATA_INV CHAR(8) NOT NULL,
    ARICD_VALOR_1 NUMERIC(17,2),
    ARICD_VALOR_REC_1 NUMERIC(17,2),
    ARICD_VALOR_PROC1 NUMERIC(17,2),
    PRIMARY KEY (ARICD_EMPRESA, ARICD_UNIDADE, ARICD_COD_ITEM, ARICD_DATA_INV)
);
CREATE INDEX LVFARICD_DATA ON LVFARICD (ARICD_EMPRESA, ARICD_DATA_INV);
