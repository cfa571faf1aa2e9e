-- Currencies as their register writes them: a description of 80 characters
-- and a short one of 20 (the table was written for the lookups: description
-- 30, no short one). Rows already kept are copied.
CREATE TABLE GRLAMOED_nova (
    AMOED_CODIGO CHAR(5) NOT NULL,
    AMOED_DESCRICAO VARCHAR(80),
    AMOED_ABREVIADA VARCHAR(20),
    PRIMARY KEY (AMOED_CODIGO)
);

INSERT INTO GRLAMOED_nova (AMOED_CODIGO, AMOED_DESCRICAO) SELECT AMOED_CODIGO, AMOED_DESCRICAO FROM GRLAMOED;

DROP TABLE GRLAMOED;

ALTER TABLE GRLAMOED_nova RENAME TO GRLAMOED;

-- The delete of a currency asks whether any chart names it.
CREATE INDEX PLANO_MOEDA ON PLANO (MOEDA);
