-- Commission types, now kept by their own register: a one-character code and a
-- description of 80 characters, as the register writes them (the table was
-- written for the lookups, description 60). Rows already kept are copied.
CREATE TABLE GRLATICO_nova (
    ATICO_CODIGO VARCHAR(1) NOT NULL,
    ATICO_DESCRICAO VARCHAR(80),
    ATICO_ABREVIADA VARCHAR(20),
    PRIMARY KEY (ATICO_CODIGO)
);

INSERT INTO GRLATICO_nova (ATICO_CODIGO, ATICO_DESCRICAO, ATICO_ABREVIADA)
    SELECT ATICO_CODIGO, ATICO_DESCRICAO, ATICO_ABREVIADA FROM GRLATICO;

DROP TABLE GRLATICO;

ALTER TABLE GRLATICO_nova RENAME TO GRLATICO;
