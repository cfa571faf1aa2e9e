-- A cost centre named by an application's accounting centre (15 places, the
-- centre 10) is matched without the filling blanks: a joined text of the two
-- widths, which a server reads without them, let it go there.
DROP TRIGGER CENTRODECUSTO_USADO;
CREATE TRIGGER CENTRODECUSTO_USADO BEFORE DELETE ON CENTRODECUSTO
WHEN EXISTS (SELECT 1 FROM CONTACONTABIL D WHERE D.CODIGOEMP = OLD.CodigoEmp
             AND D.CODIGOUNIDADE = OLD.CodigoUnidade AND D.CODIGOCENTRO = OLD.CodigoCENTRO)
  OR EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = OLD.CodigoEmp
             AND D.CODIGOUNIDADE = OLD.CodigoUnidade AND D.CODIGOCENTRO = OLD.CodigoCENTRO)
  OR EXISTS (SELECT 1 FROM CONTARATEIO D WHERE D.CODIGOEMP = OLD.CodigoEmp
             AND D.CODIGOUNIDADE = OLD.CodigoUnidade AND D.CODIGOCENTRO = OLD.CodigoCENTRO)
  OR EXISTS (SELECT 1 FROM GRLAAPDT D WHERE D.AAPDT_EMPRESA = OLD.CodigoEmp
             AND D.AAPDT_UNIDADE = OLD.CodigoUnidade AND RTRIM(D.AAPDT_CENTRO) = RTRIM(OLD.CodigoCENTRO))
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
