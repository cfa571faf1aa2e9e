-- On a server the month rule as the program's check asks it (step 0059 on the
-- embedded database): the open headers whose lines span months by company and
-- latest date, so that a read from the month before never meets those that end
-- before it (open batches of two months kept from past years), and those that
-- begin after it are passed on the index's entry.
DROP INDEX LOTECONTABIL_ABERTOS_VARIOS_MESES;
CREATE INDEX LOTECONTABIL_ABERTOS_VARIOS_MESES ON LOTECONTABIL (CODIGOEMP, DATAULTIMA, DATAPRIMEIRA, CODIGOPLANO,
                                                                CODIGOLOTE)
    WHERE PROCESSADO = 'N'
      AND date_trunc('month', CAST(DATAPRIMEIRA AS TIMESTAMP)) <> date_trunc('month', CAST(DATAULTIMA AS TIMESTAMP));

-- The rule in one expression, each read its first row in its index's order,
-- read only as far as the answer needs. The balances' questions were EXISTS
-- reads, which the planner answered by a sequential read of the company's
-- balances, guessing the month's rows spread among the earlier months' (they
-- lie after them): 0.3-1 ms a batch, a walk of every earlier month's rows. Now
-- each is one probe of SALDOCONTABIL_MES: the company's first month, and its
-- first month from the batch's on, which must be the batch's (the month asked
-- as an equality would leave the planner no order to keep, and the sequential
-- read again).
-- Its plan is kept across calls: with values that fall past the statistics'
-- ends (the month before's dates) the server judged its generic plan dearer and
-- planned the statement again at every call, 0.6 ms for reads of 0.03 ms. Each
-- read is its index's first row in that index's order, so no value changes the
-- plan worth having. Not taken: the probes inside EFETIVALOTE's own statement,
-- planned again at every call just the same, and the rule no longer a part of
-- its own (step 0047).
CREATE OR REPLACE FUNCTION EFETIVALOTE_MESES(P_EMP CHAR, P_MES TIMESTAMP) RETURNS BOOLEAN LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan AS $zeko$
DECLARE
  V_ANTERIOR TIMESTAMP := P_MES - INTERVAL '1 month';
BEGIN
  RETURN CASE
    WHEN (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP ORDER BY CODIGOEMP, MES LIMIT 1) IS NULL THEN TRUE
    WHEN (SELECT MES FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP AND MES >= P_MES ORDER BY CODIGOEMP, MES LIMIT 1)
         IS DISTINCT FROM P_MES THEN FALSE
    ELSE (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
          AND B.DATAPRIMEIRA >= V_ANTERIOR AND B.DATAPRIMEIRA < P_MES
          AND EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                      AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                      AND D.DATALANCAMENTO >= V_ANTERIOR AND D.DATALANCAMENTO < P_MES)
          ORDER BY B.CODIGOEMP, B.PROCESSADO, B.DATAPRIMEIRA LIMIT 1) IS NULL
     AND (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
          AND date_trunc('month', CAST(B.DATAPRIMEIRA AS TIMESTAMP)) <> date_trunc('month', CAST(B.DATAULTIMA AS TIMESTAMP))
          AND B.DATAULTIMA >= V_ANTERIOR AND B.DATAPRIMEIRA < V_ANTERIOR
          AND EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                      AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                      AND D.DATALANCAMENTO >= V_ANTERIOR AND D.DATALANCAMENTO < P_MES)
          ORDER BY B.CODIGOEMP, B.DATAULTIMA LIMIT 1) IS NULL
  END;
END
$zeko$;
