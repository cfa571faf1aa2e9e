-- Commission types, now kept by their own register: a one-character code and a
-- description of 80 characters, as the register writes them. Replaces the
-- table of 070-tabelas-gerais.sql (written for the lookups, description 60)
-- while the database is being created, before it holds any row.
DROP TABLE GRLATICO;

CREATE TABLE GRLATICO (
    ATICO_CODIGO VARCHAR(1) NOT NULL,
    ATICO_DESCRICAO VARCHAR(80),
    ATICO_ABREVIADA VARCHAR(20),
    PRIMARY KEY (ATICO_CODIGO)
);
