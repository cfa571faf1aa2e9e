-- The register rows of a company added since the company's dependents were
-- first listed: banks' code tables and layouts, holidays, document data,
-- payables, receivables and service-invoice parameters, and the instalments
-- already in a payment process. They must not outlive their company either (a
-- new company with the same code would inherit them); a trigger of their own
-- beside the others.
CREATE TRIGGER EMPRESA_REGISTROS BEFORE DELETE ON Empresa
WHEN EXISTS (SELECT 1 FROM TipoPagamento D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM EspDocto D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM OCORREMESSA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM OCORREMESSAP D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM OCORRETORNO D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM REJEICAO D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM REJEICAOP D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM MOTIVO D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMCHEQUE D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMBANBOL D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CONTACCARTEIRA D WHERE D.CODIGOEMP = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM ParamCRBTrn D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM BORDERO D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CREDITOCONTA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CHEQUE D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM REMESSAP D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM LayOut D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM LayoutEx D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM LayoutDetEx D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM LayoutDDA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM LayoutNFS D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM BancoDDA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CarteiraDDA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CODMOVDDA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM CODSITDDA D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM HISTORICOEXT D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM Feriado D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM ParamBanWS D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM BancoParticipante D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM DocEsp D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM AplicacaoCatDoc D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM AplicacaoCategoria D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM TEMPRESACategoria D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMPAGPAUT D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMPAGCHQ D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMPAGIMP D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM DOCIMPOSTOP D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM PARAMCRB D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM ParamCRBXML D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM ParamCRBAPI D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM ParamEmailNFS D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM ParamCRBObs D WHERE D.CodigoEmp = OLD.Codigo)
  OR EXISTS (SELECT 1 FROM TipoNotaF D WHERE D.CodigoEmp = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
