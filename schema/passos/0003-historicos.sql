-- Standard histories get the trigger that keeps a history in use. The text
-- keeps the room the table was made with: a text an earlier copy kept longer
-- than the register's 30 characters stays whole (an upgrade never shortens a
-- stored value). A build that cut it here is mended by step 0041, which gives
-- the column this room back.
CREATE TABLE HISTORICO_nova (
    CodigoEmp CHAR(2) NOT NULL,
    Codigo CHAR(3) NOT NULL,
    Nome VARCHAR(255),
    PRIMARY KEY (CodigoEmp, Codigo)
);

INSERT INTO HISTORICO_nova (CodigoEmp, Codigo, Nome)
    SELECT CodigoEmp, Codigo, Nome FROM HISTORICO;

DROP TABLE HISTORICO;

ALTER TABLE HISTORICO_nova RENAME TO HISTORICO;

-- A history still named by a document type, the posting rules or an
-- apportionment rule of its company stays: its delete is refused.
CREATE TRIGGER HISTORICO_USADO BEFORE DELETE ON HISTORICO
WHEN EXISTS (SELECT 1 FROM Documento D WHERE D.CodigoEmp = OLD.CodigoEmp AND D.Codigohist = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CONTARATEIO D WHERE D.CODIGOEMP = OLD.CodigoEmp AND D.CODIGOHISTORICO = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMCONTAS D WHERE D.CODIGOEMP = OLD.CodigoEmp
             AND OLD.Codigo IN (D.HISTDESCONTOP, D.HISTJUROSP, D.HISTMULTAP, D.HISTABATIMENTOP, D.HISTACRESCIMOP,
                                D.HISTIRRFP, D.HISTINSSP, D.HISTCSLLP, D.HISTCOFINSP, D.HISTPISP, D.HISTISSP,
                                D.HISTRURALP, D.HISTRATP, D.HISTSENARP, D.HISTDESCONTOR, D.HISTJUROSR, D.HISTMULTAR,
                                D.HISTABATIMENTOR, D.HISTACRESCIMOR, D.HISTIRRFR, D.HISTINSSR, D.HISTCSLLR,
                                D.HISTCOFINSR, D.HISTPISR, D.HISTISSR, D.HISTVMAtivAReal, D.HISTVMPassAReal,
                                D.HISTVMAtivReal, D.HISTVMPassReal))
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
