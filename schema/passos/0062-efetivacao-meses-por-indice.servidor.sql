-- On a server the month rule as the program's check asks it (step 0061 on the
-- embedded database): the open headers whose lines span months by company and
-- latest date, so that a read from the month before never meets those that end
-- before it (open batches of two months kept from past years), and those that
-- begin after it are passed on the index's entry.
DROP INDEX LOTECONTABIL_ABERTOS_VARIOS_MESES;
CREATE INDEX LOTECONTABIL_ABERTOS_VARIOS_MESES ON LOTECONTABIL (CODIGOEMP, DATAULTIMA, DATAPRIMEIRA, CODIGOPLANO,
                                                                CODIGOLOTE)
    WHERE PROCESSADO = 'N'
      AND date_trunc('month', CAST(DATAPRIMEIRA AS TIMESTAMP)) <> date_trunc('month', CAST(DATAULTIMA AS TIMESTAMP));

-- The open headers' reads of the rule (EFETIVALOTE_MESES below), each its
-- first row in its index's order. Their plan is kept across calls: with the
-- month before's dates past the statistics' ends the server judged its generic
-- plan dearer and planned the statement again at every call, 0.5-0.6 ms (the
-- semi-joins to LOTEDETALHE and its indexes) for reads of 0.03 ms. No value
-- changes the plan worth having, and the tables hold at least the batch at hand
-- when the plan is made. Not taken: the reads inside EFETIVALOTE's own
-- statement, planned again at every call just the same.
CREATE FUNCTION EFETIVALOTE_MESES_ABERTOS(P_EMP CHAR, P_ANTERIOR TIMESTAMP, P_MES TIMESTAMP) RETURNS BOOLEAN
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $zeko$
BEGIN
  RETURN (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
          AND B.DATAPRIMEIRA >= P_ANTERIOR AND B.DATAPRIMEIRA < P_MES
          AND EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                      AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                      AND D.DATALANCAMENTO >= P_ANTERIOR AND D.DATALANCAMENTO < P_MES)
          ORDER BY B.CODIGOEMP, B.PROCESSADO, B.DATAPRIMEIRA LIMIT 1) IS NULL
     AND (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
          AND date_trunc('month', CAST(B.DATAPRIMEIRA AS TIMESTAMP)) <> date_trunc('month', CAST(B.DATAULTIMA AS TIMESTAMP))
          AND B.DATAULTIMA >= P_ANTERIOR AND B.DATAPRIMEIRA < P_ANTERIOR
          AND EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                      AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                      AND D.DATALANCAMENTO >= P_ANTERIOR AND D.DATALANCAMENTO < P_MES)
          ORDER BY B.CODIGOEMP, B.DATAULTIMA LIMIT 1) IS NULL;
END
$zeko$;

-- The balances' questions were EXISTS reads, which the planner answered by a
-- sequential read of the company's balances, guessing the month's rows spread
-- among the earlier months' (they lie after them): 0.3-1 ms a batch, a walk of
-- every earlier month's rows. Now each is one probe of SALDOCONTABIL_MES in its
-- order: the company's first month, and its first month from the batch's on,
-- which must be the batch's (the month asked as an equality would leave the
-- planner no order to keep, and the sequential read again). They are planned at
-- every call (a few hundredths of a millisecond): a plan kept from a call when
-- the company had no balances yet (its first effectuation) read them all
-- sequentially and sorted them once they filled.
CREATE OR REPLACE FUNCTION EFETIVALOTE_MESES(P_EMP CHAR, P_MES TIMESTAMP) RETURNS BOOLEAN LANGUAGE plpgsql
SET plan_cache_mode = force_custom_plan AS $zeko$
BEGIN
  IF (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP ORDER BY CODIGOEMP, MES LIMIT 1) IS NULL THEN
    RETURN TRUE;
  END IF;
  IF (SELECT MES FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP AND MES >= P_MES ORDER BY CODIGOEMP, MES LIMIT 1)
     IS DISTINCT FROM P_MES THEN
    RETURN FALSE;
  END IF;
  RETURN EFETIVALOTE_MESES_ABERTOS(P_EMP, P_MES - INTERVAL '1 month', P_MES);
END
$zeko$;
