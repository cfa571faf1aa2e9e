-- On a server: the month rules ask whether an open batch has a line in the
-- month before as the program's check does: the company's open headers
-- (LOTECONTABIL_ABERTOS), each asked for one line of that month through the
-- index by batch and date. Joined to the headers, the lines were read for each
-- batch effectuated as the planner chose, the month's lines of every batch or
-- every line of every open batch (10,000 rows for 200 open batches of 50 lines,
-- where the probes read none). The probe is a subquery of its own so that the
-- planner cannot join the lines back. Same answers as before.
CREATE OR REPLACE FUNCTION EFETIVALOTE_MESES(P_EMP CHAR, P_MES TIMESTAMP) RETURNS BOOLEAN LANGUAGE plpgsql AS $zeko$
BEGIN
  RETURN NOT (EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP)
     AND (EXISTS (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
                  AND (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                       AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                       AND D.DATALANCAMENTO >= P_MES - INTERVAL '1 month' AND D.DATALANCAMENTO < P_MES
                       LIMIT 1) IS NOT NULL)
          OR NOT EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP AND MES = P_MES)));
END
$zeko$;
