-- On a server: one batch checked and effectuated in one call, where the program
-- would send a dozen statements, each a round trip. It does what the program
-- does when nothing is refused, in the same order and taking the same row locks:
-- first the check (no lock), then the header's mark, the lines read again, the
-- closing's lock row and the open month held, the header's count and value, the
-- balances' upsert and the removal of the company's all-zero rows. Anything the
-- program would refuse, or answer in a way of its own (lines on accounts with an
-- equivalent, a negative line, a total past its column), returns 0 with nothing
-- written: the program then takes the batch statement by statement and says why.
-- Once effectuated it answers whether P_PROXIMO, the batch the run means to take
-- next, is still open: 1 it is, 2 it is not (or none was given).
-- A failure of the database (a row held past the time-out) is the statement's
-- error, as each statement's would be.
-- Only a server runs this step (the name's ".servidor"): the embedded database
-- keeps the program's own statements.
CREATE FUNCTION EFETIVALOTE(P_EMP CHAR, P_PLANO CHAR, P_LOTE CHAR, P_MATR CHAR, P_PROCESSO CHAR,
                            P_FECHAMENTO CHAR, P_MAIOR VARCHAR, P_PROXIMO CHAR) RETURNS INTEGER LANGUAGE plpgsql AS $zeko$
DECLARE
  V_MAIOR NUMERIC := CAST(P_MAIOR AS NUMERIC);
  V_LINHAS BIGINT;
  V_DATAS BIGINT;
  V_VALORES BIGINT;
  V_PRIMEIRA TIMESTAMP;
  V_ULTIMA TIMESTAMP;
  V_DEBITO NUMERIC;
  V_CREDITO NUMERIC;
  V_MENOR NUMERIC;
  V_MES TIMESTAMP;
  V_MESATUAL TIMESTAMP;
  V_IMPORTACAO TIMESTAMP;
  V_ACHOU BOOLEAN;
  V_RECUSA BOOLEAN;
BEGIN
  -- The check: every day balanced, no inactive account, lines in one month,
  -- no open line in the month before and the month's balances begun (when the
  -- company has any), debits equal to credits within the column. The equivalent
  -- plans' batches are the program's to write. The batch's lines are read by its
  -- key first: grouped directly, the planner walks an index of the whole plan.
  WITH L AS MATERIALIZED (SELECT DATALANCAMENTO, SINAL, VALOR, CODIGOCONTA FROM LOTEDETALHE
                          WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE)
  SELECT A.N, A.NDATAS, A.NVALORES, A.PRIMEIRA, A.ULTIMA, A.DEBITO, A.CREDITO,
         EXISTS (SELECT 1 FROM L GROUP BY DATALANCAMENTO
                 HAVING SUM(CASE WHEN SINAL = 'D' THEN VALOR WHEN SINAL = 'C' THEN -VALOR ELSE 0 END) <> 0)
         OR EXISTS (SELECT 1 FROM L WHERE (SELECT P.INATIVA FROM PLANODETALHE P WHERE P.CODIGOEMP = P_EMP
                    AND P.CODIGOPLANO = P_PLANO AND P.CODIGOCONTA = L.CODIGOCONTA) = 'S')
         OR (EXISTS (SELECT 1 FROM CONTAEQUIVALENTE WHERE CODIGOEMP = P_EMP AND CODIGOPLANOORI = P_PLANO)
             AND EXISTS (SELECT 1 FROM L, CONTAEQUIVALENTE E WHERE E.CODIGOEMP = P_EMP AND E.CODIGOPLANOORI = P_PLANO
                         AND E.CODIGOCONTAORI = L.CODIGOCONTA))
    INTO V_LINHAS, V_DATAS, V_VALORES, V_PRIMEIRA, V_ULTIMA, V_DEBITO, V_CREDITO, V_RECUSA
    FROM (SELECT COUNT(*) AS N, COUNT(DATALANCAMENTO) AS NDATAS, COUNT(VALOR) AS NVALORES,
                 MIN(DATALANCAMENTO) AS PRIMEIRA, MAX(DATALANCAMENTO) AS ULTIMA,
                 SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END) AS DEBITO,
                 SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END) AS CREDITO FROM L) A;
  IF V_RECUSA OR V_LINHAS = 0 OR V_DATAS <> V_LINHAS OR V_VALORES <> V_LINHAS THEN
    RETURN 0;
  END IF;
  V_MES := date_trunc('month', V_ULTIMA);
  IF date_trunc('month', V_PRIMEIRA) <> V_MES OR V_DEBITO <> V_CREDITO OR V_CREDITO <> ROUND(V_CREDITO, 2)
     OR ABS(V_CREDITO) > V_MAIOR THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP)
     AND (EXISTS (SELECT 1 FROM LOTEDETALHE D, LOTECONTABIL C WHERE C.CODIGOEMP = P_EMP AND C.PROCESSADO = 'N'
                  AND C.CODIGOEMP = D.CODIGOEMP AND C.CODIGOPLANO = D.CODIGOPLANO AND C.CODIGOLOTE = D.CODIGOLOTE
                  AND D.DATALANCAMENTO >= V_MES - INTERVAL '1 month' AND D.DATALANCAMENTO < V_MES)
          OR NOT EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP AND MES = V_MES)) THEN
    RETURN 0;
  END IF;

  -- The write. A refusal from here on undoes the mark.
  BEGIN
    UPDATE LOTECONTABIL SET PROCESSADO = 'S', MATREFE = P_MATR, EFETIVADO = date_trunc('minute', SYSDATE())
      WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE AND PROCESSADO = 'N';
    IF NOT FOUND THEN
      RETURN 0;
    END IF;
    -- Lines another station typed since the check.
    SELECT COUNT(*), MIN(DATALANCAMENTO), MAX(DATALANCAMENTO), SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END),
           SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END), MIN(VALOR)
      INTO V_LINHAS, V_PRIMEIRA, V_ULTIMA, V_DEBITO, V_CREDITO, V_MENOR
      FROM LOTEDETALHE WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE;
    IF V_LINHAS = 0 OR V_PRIMEIRA IS NULL OR V_MENOR IS NULL OR V_MENOR < 0
       OR date_trunc('month', V_PRIMEIRA) <> date_trunc('month', V_ULTIMA) THEN
      RAISE EXCEPTION USING ERRCODE = 'ZK001';
    END IF;
    -- The closing's lock row, then the open month held, as a line's write reads them.
    IF EXISTS (SELECT 1 FROM DOCBLOQUEIO WHERE CODIGOEMP = P_EMP AND CODIGO = P_PROCESSO
               AND PARAMETRO = P_FECHAMENTO) THEN
      RAISE EXCEPTION USING ERRCODE = 'ZK001';
    END IF;
    SELECT MESATUAL, MESFECHAMENTOIMP INTO V_MESATUAL, V_IMPORTACAO FROM PARAMCONTABIL WHERE CODIGOEMP = P_EMP
      FOR UPDATE;
    V_ACHOU := FOUND;
    IF V_ACHOU AND ((V_MESATUAL IS NOT NULL AND date_trunc('day', V_PRIMEIRA) < date_trunc('day', V_MESATUAL))
       OR (V_IMPORTACAO IS NOT NULL AND date_trunc('day', V_PRIMEIRA) <= date_trunc('day', V_IMPORTACAO))) THEN
      RAISE EXCEPTION USING ERRCODE = 'ZK001';
    END IF;
    IF V_DEBITO <> V_CREDITO OR V_CREDITO <> ROUND(V_CREDITO, 2) OR ABS(V_CREDITO) > V_MAIOR THEN
      RAISE EXCEPTION USING ERRCODE = 'ZK001';
    END IF;
    UPDATE LOTECONTABIL SET QTDELINHAS = V_LINHAS, VALOR = V_CREDITO
      WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE;
    V_MES := date_trunc('month', V_PRIMEIRA);
    -- The program's upsert: the stored row reached through its key, a stored NULL
    -- taken as nothing (as the program's SUM takes it); "+" on NUMERIC is exact.
    WITH M AS MATERIALIZED (SELECT CODIGOCONTA, CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END AS D,
                            CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END AS C FROM LOTEDETALHE
                            WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE)
    INSERT INTO SALDOCONTABIL AS S (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)
    SELECT P_EMP, P_PLANO, CODIGOCONTA, V_MES, 0, SUM(D), SUM(C) FROM M GROUP BY CODIGOCONTA
    ON CONFLICT (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) DO UPDATE SET
      DEBITO = COALESCE(S.DEBITO, 0) + excluded.DEBITO, CREDITO = COALESCE(S.CREDITO, 0) + excluded.CREDITO;
    DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP AND DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0;
  EXCEPTION
    -- A total past its column: the program names the account.
    WHEN SQLSTATE 'ZK001' OR numeric_value_out_of_range OR check_violation THEN
      RETURN 0;
  END;
  IF P_PROXIMO IS NOT NULL AND P_PROXIMO <> '' AND EXISTS (SELECT 1 FROM LOTECONTABIL WHERE CODIGOEMP = P_EMP
     AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_PROXIMO AND PROCESSADO = 'N') THEN
    RETURN 1;
  END IF;
  RETURN 2;
END
$zeko$;
