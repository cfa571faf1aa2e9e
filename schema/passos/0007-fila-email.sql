-- The e-mail queue and the folders of its attachments. The suite's delivery
-- program reads the rows whose DATAEFE is NULL, sends them and stamps DATAEFE;
-- nothing here changes or deletes a row, so the queue only grows: the
-- sender's messages are found by the upper-cased sender through its index
-- (its trailing blanks aside, whoever wrote the row).
CREATE TABLE GRLAEVML (
    DE CHAR(50),
    DENOME CHAR(40),
    PARA CHAR(250),
    PARANOME CHAR(40),
    DATAENVIO DATETIME,
    COPIAESC CHAR(250),
    COPIA CHAR(250),
    ASSUNTO CHAR(80),
    MENSAGEM VARCHAR(2000),
    ANEXO1 CHAR(150),
    ANEXO2 CHAR(150),
    Documento CHAR(10),
    NUMERO CHAR(10),
    DATAEFE DATETIME
);
CREATE INDEX GRLAEVML_DE ON GRLAEVML (UPPER(RTRIM(DE)));

-- One row for the whole database: the folders of the first and second
-- attachment options.
CREATE TABLE PARAMIMPEMAIL (
    LOCALEMAIL CHAR(80),
    LOCALANEXO CHAR(80)
);
