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

-- EFETIVALOTE's parts in their order, told the month whose rules already
-- passed in this call (P_MES_ACEITO; NULL for none) and answering it again: a
-- batch of that month skips them. Effectuating a batch of the month moves no
-- line of the month before and only adds balance rows, so the answer holds
-- for the month's other batches of the call; its cost is then once a call of
-- EFETIVALOTES, not once a batch.
CREATE FUNCTION EFETIVALOTE_NO_MES(P_EMP CHAR, P_PLANO CHAR, P_LOTE CHAR, P_MATR CHAR, P_PROCESSO CHAR,
                                   P_FECHAMENTO CHAR, P_MAIOR VARCHAR, P_PROXIMO CHAR, INOUT P_MES_ACEITO TIMESTAMP,
                                   OUT P_R INTEGER) LANGUAGE plpgsql AS $zeko$
DECLARE
  V_MAIOR NUMERIC := CAST(P_MAIOR AS NUMERIC);
  V_MES TIMESTAMP;
  V_RELIDO RECORD;
BEGIN
  P_R := 0;
  V_MES := EFETIVALOTE_CONFERE(P_EMP, P_PLANO, P_LOTE, V_MAIOR);
  IF V_MES IS NULL THEN
    RETURN;
  END IF;
  IF V_MES IS DISTINCT FROM P_MES_ACEITO THEN
    IF NOT EFETIVALOTE_MESES(P_EMP, V_MES) THEN
      RETURN;
    END IF;
    P_MES_ACEITO := V_MES;
  END IF;
  BEGIN
    IF NOT EFETIVALOTE_MARCA(P_EMP, P_PLANO, P_LOTE, P_MATR) THEN
      RETURN;
    END IF;
    SELECT * INTO V_RELIDO FROM EFETIVALOTE_RELIDO(P_EMP, P_PLANO, P_LOTE, V_MAIOR);
    PERFORM EFETIVALOTE_PERIODO(P_EMP, V_RELIDO.P_PRIMEIRA, P_PROCESSO, P_FECHAMENTO);
    UPDATE LOTECONTABIL SET QTDELINHAS = V_RELIDO.P_LINHAS, VALOR = V_RELIDO.P_VALOR
      WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE;
    PERFORM EFETIVALOTE_POSTA(P_EMP, P_PLANO, P_LOTE, date_trunc('month', V_RELIDO.P_PRIMEIRA));
    PERFORM APAGASALDOSZERADOS(P_EMP);
  EXCEPTION
    -- A total past its column: the program names the account.
    WHEN SQLSTATE 'ZK001' OR numeric_value_out_of_range OR check_violation THEN
      RETURN;
  END;
  IF P_PROXIMO IS NOT NULL AND P_PROXIMO <> '' AND EXISTS (SELECT 1 FROM LOTECONTABIL WHERE CODIGOEMP = P_EMP
     AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_PROXIMO AND PROCESSADO = 'N') THEN
    P_R := 1;
  ELSE
    P_R := 2;
  END IF;
END
$zeko$;

-- One batch, its month's rules asked for it alone: same signature and answers.
CREATE OR REPLACE FUNCTION EFETIVALOTE(P_EMP CHAR, P_PLANO CHAR, P_LOTE CHAR, P_MATR CHAR, P_PROCESSO CHAR,
                            P_FECHAMENTO CHAR, P_MAIOR VARCHAR, P_PROXIMO CHAR) RETURNS INTEGER LANGUAGE plpgsql AS $zeko$
BEGIN
  RETURN (SELECT P_R FROM EFETIVALOTE_NO_MES(P_EMP, P_PLANO, P_LOTE, P_MATR, P_PROCESSO, P_FECHAMENTO, P_MAIOR,
                                             P_PROXIMO, NULL));
END
$zeko$;

-- The run of step 0045, its batches' month rules asked once for the call.
CREATE OR REPLACE PROCEDURE EFETIVALOTES(P_EMP CHAR, P_PLANO CHAR, P_LOTES VARCHAR, P_MATR CHAR, P_PROCESSO CHAR,
                              P_FECHAMENTO CHAR, P_MAIOR VARCHAR, INOUT P_FEITOS VARCHAR) LANGUAGE plpgsql AS $zeko$
DECLARE
  V_N INTEGER := length(P_LOTES) / 10;
  V_LOTE CHAR(10);
  V_R INTEGER;
  V_MES TIMESTAMP;
  V_FEITOS VARCHAR := '';
BEGIN
  FOR I IN 1 .. V_N LOOP
    V_LOTE := substr(P_LOTES, (I - 1) * 10 + 1, 10);
    IF I = 1 THEN
      SELECT E.P_MES_ACEITO, E.P_R INTO V_MES, V_R FROM EFETIVALOTE_NO_MES(P_EMP, P_PLANO, V_LOTE, P_MATR, P_PROCESSO,
                                                                         P_FECHAMENTO, P_MAIOR, '', V_MES) E;
    ELSIF NOT EXISTS (SELECT 1 FROM LOTECONTABIL WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO
                      AND CODIGOLOTE = V_LOTE AND PROCESSADO = 'N') THEN
      V_FEITOS := V_FEITOS || 'F';
      CONTINUE;
    ELSE
      BEGIN
        SELECT E.P_MES_ACEITO, E.P_R INTO V_MES, V_R FROM EFETIVALOTE_NO_MES(P_EMP, P_PLANO, V_LOTE, P_MATR,
                                                                           P_PROCESSO, P_FECHAMENTO, P_MAIOR, '', V_MES) E;
      EXCEPTION WHEN OTHERS THEN
        V_R := 0;
      END;
    END IF;
    EXIT WHEN V_R = 0;
    COMMIT;
    V_FEITOS := V_FEITOS || 'E';
  END LOOP;
  P_FEITOS := V_FEITOS;
END
$zeko$;
