-- The print and attachments folder is one row for the whole database, its
-- folder at most 80 characters. The first company's folder carries over when
-- it fits; a longer one is left for the administrator to set again (never cut).
CREATE TABLE PARAMIMP_nova (
    LOCALANEXO CHAR(80)
);

INSERT INTO PARAMIMP_nova (LOCALANEXO)
SELECT LOCALANEXO FROM PARAMIMP
WHERE CodigoEmp = (SELECT MIN(CodigoEmp) FROM PARAMIMP) AND LENGTH(RTRIM(LOCALANEXO)) <= 80;

DROP TABLE PARAMIMP;

ALTER TABLE PARAMIMP_nova RENAME TO PARAMIMP;
