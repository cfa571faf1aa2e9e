-- On a server: whether an open batch has a line in the month before is asked
-- from whichever side holds less, as the program's check asks it. The open
-- headers each probed through the index by batch and date cost what the
-- company keeps open, the whole year when it types ahead (5,000 headers, 14-20 s
-- for a month of 417 batches at 1,000,000 lines); the month before's lines each
-- probed for its header cost that month (every line of it, once effectuated).
-- So the open headers are counted up to a limit, and the month's lines up to
-- that count: fewer lines, and they are walked; as many, and the headers are
-- probed when they fell short of the limit; else the limit grows eightfold.
-- The counts read index entries only, about twice what the smaller side holds;
-- each in its index's order, so that the planner reads the index up to the
-- limit (a sequential read stops at the limit only after every row before it).
-- Same answers as before.
CREATE OR REPLACE FUNCTION EFETIVALOTE_MESES(P_EMP CHAR, P_MES TIMESTAMP) RETURNS BOOLEAN LANGUAGE plpgsql AS $zeko$
DECLARE
  V_ANTERIOR TIMESTAMP := P_MES - INTERVAL '1 month';
  V_TETO BIGINT := 64;
  V_ABERTOS BIGINT;
  V_LINHAS BIGINT;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP) THEN
    RETURN TRUE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP AND MES = P_MES) THEN
    RETURN FALSE;
  END IF;
  LOOP
    SELECT COUNT(*) INTO V_ABERTOS FROM (SELECT 1 FROM LOTECONTABIL WHERE CODIGOEMP = P_EMP AND PROCESSADO = 'N'
                                         ORDER BY CODIGOEMP, CODIGOPLANO, CODIGOLOTE LIMIT V_TETO) A;
    IF V_ABERTOS = 0 THEN
      RETURN TRUE;
    END IF;
    SELECT COUNT(*) INTO V_LINHAS FROM (SELECT 1 FROM LOTEDETALHE WHERE CODIGOEMP = P_EMP
                                        AND DATALANCAMENTO >= V_ANTERIOR AND DATALANCAMENTO < P_MES
                                        ORDER BY CODIGOEMP, DATALANCAMENTO LIMIT V_ABERTOS) L;
    EXIT WHEN V_LINHAS < V_ABERTOS OR V_ABERTOS < V_TETO;
    V_TETO := V_TETO * 8;
  END LOOP;
  -- Each probe a scalar subquery of its own, so that the planner cannot join
  -- the other side whole.
  IF V_LINHAS < V_ABERTOS THEN
    RETURN NOT EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = P_EMP AND D.DATALANCAMENTO >= V_ANTERIOR
                       AND D.DATALANCAMENTO < P_MES
                       AND (SELECT C.PROCESSADO FROM LOTECONTABIL C WHERE C.CODIGOEMP = D.CODIGOEMP
                            AND C.CODIGOPLANO = D.CODIGOPLANO AND C.CODIGOLOTE = D.CODIGOLOTE) = 'N');
  END IF;
  RETURN NOT EXISTS (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
                     AND (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                          AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                          AND D.DATALANCAMENTO >= V_ANTERIOR AND D.DATALANCAMENTO < P_MES LIMIT 1) IS NOT NULL);
END
$zeko$;
