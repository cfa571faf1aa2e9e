-- On a server every statement that adds, changes or takes away lines of a
-- batch, whatever its form (a DELETE with any condition, one inside a WITH
-- query, MERGE, TRUNCATE), moves the header's mark of line writes and keeps its
-- dates of the lines, from the statement's own rows: statement triggers with
-- transition tables, and one on TRUNCATE. The deletion's rule of step 0055
-- worked the deleted rows out again from the statement's condition, which a
-- volatile condition answers anew and TRUNCATE does not have, and the server
-- refuses a rule's table in a WITH query's DELETE and in MERGE. A bulk writer
-- (`zeko.gatilhos` 'N') leaves them out and moves the mark and the dates itself,
-- once per batch (`MarcaLinhasLote`), or deletes the header in the same
-- transaction; a deletion's rows are kept for its transition table whatever its
-- WHEN (bench/results/escritas-lote.md).
DROP RULE LOTEDETALHE_TRANSACAO_EXCLUSAO ON LOTEDETALHE;
DROP TRIGGER LOTEDETALHE_TRANSACAO_INCLUSAO ON LOTEDETALHE;
DROP TRIGGER LOTEDETALHE_TRANSACAO_ALTERACAO ON LOTEDETALHE;
DROP FUNCTION LOTEDETALHE_TRANSACAO_F();

-- A batch's header marked by this transaction and its dates read again from its
-- lines through the index by batch and date (two probes); by the header's key,
-- stated whole, and only when either differs.
CREATE FUNCTION LOTEDETALHE_RELE_DATAS(P_EMP BPCHAR, P_PLANO BPCHAR, P_LOTE BPCHAR, P_TRANSACAO BIGINT)
RETURNS VOID LANGUAGE plpgsql AS $zeko$
DECLARE
  V_PRIMEIRA LOTECONTABIL.DATAPRIMEIRA%TYPE := (SELECT MIN(D.DATALANCAMENTO) FROM LOTEDETALHE D
    WHERE D.CODIGOEMP = P_EMP AND D.CODIGOPLANO = P_PLANO AND D.CODIGOLOTE = P_LOTE AND D.LINHALOTE IS NOT NULL);
  V_ULTIMA LOTECONTABIL.DATAULTIMA%TYPE := (SELECT MAX(D.DATALANCAMENTO) FROM LOTEDETALHE D
    WHERE D.CODIGOEMP = P_EMP AND D.CODIGOPLANO = P_PLANO AND D.CODIGOLOTE = P_LOTE AND D.LINHALOTE IS NOT NULL);
BEGIN
  UPDATE LOTECONTABIL SET VERSAOLINHAS = P_TRANSACAO, DATAPRIMEIRA = V_PRIMEIRA, DATAULTIMA = V_ULTIMA
    WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE
      AND (VERSAOLINHAS IS DISTINCT FROM P_TRANSACAO OR DATAPRIMEIRA IS DISTINCT FROM V_PRIMEIRA
           OR DATAULTIMA IS DISTINCT FROM V_ULTIMA);
END
$zeko$;

-- The batches of the statement's rows. Added lines widen the header's dates,
-- and its mark is set unless it holds this transaction's id and those dates
-- already; a change or a deletion reads the dates again. The top transaction's
-- id: the driver runs each statement in a savepoint of its own. TRUNCATE took
-- every line.
CREATE FUNCTION LOTEDETALHE_TRANSACAO_F() RETURNS trigger LANGUAGE plpgsql AS $zeko$
DECLARE
  V_TRANSACAO BIGINT := CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT);
  R RECORD;
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    UPDATE LOTECONTABIL SET VERSAOLINHAS = V_TRANSACAO, DATAPRIMEIRA = NULL, DATAULTIMA = NULL
      WHERE VERSAOLINHAS IS DISTINCT FROM V_TRANSACAO OR DATAPRIMEIRA IS NOT NULL OR DATAULTIMA IS NOT NULL;
  ELSIF TG_OP = 'INSERT' THEN
    FOR R IN SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, MIN(DATALANCAMENTO) AS PRIMEIRA,
                    MAX(DATALANCAMENTO) AS ULTIMA
               FROM LINHAS_NOVAS GROUP BY CODIGOEMP, CODIGOPLANO, CODIGOLOTE LOOP
      UPDATE LOTECONTABIL SET VERSAOLINHAS = V_TRANSACAO, DATAPRIMEIRA = LEAST(DATAPRIMEIRA, R.PRIMEIRA),
                              DATAULTIMA = GREATEST(DATAULTIMA, R.ULTIMA)
        WHERE CODIGOEMP = R.CODIGOEMP AND CODIGOPLANO = R.CODIGOPLANO AND CODIGOLOTE = R.CODIGOLOTE
          AND (VERSAOLINHAS IS DISTINCT FROM V_TRANSACAO
               OR DATAPRIMEIRA IS DISTINCT FROM LEAST(DATAPRIMEIRA, R.PRIMEIRA)
               OR DATAULTIMA IS DISTINCT FROM GREATEST(DATAULTIMA, R.ULTIMA));
    END LOOP;
  ELSIF TG_OP = 'DELETE' THEN
    FOR R IN SELECT DISTINCT CODIGOEMP, CODIGOPLANO, CODIGOLOTE FROM LINHAS_ANTIGAS LOOP
      PERFORM LOTEDETALHE_RELE_DATAS(R.CODIGOEMP, R.CODIGOPLANO, R.CODIGOLOTE, V_TRANSACAO);
    END LOOP;
  ELSE
    FOR R IN SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE FROM LINHAS_ANTIGAS
             UNION SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE FROM LINHAS_NOVAS LOOP
      PERFORM LOTEDETALHE_RELE_DATAS(R.CODIGOEMP, R.CODIGOPLANO, R.CODIGOLOTE, V_TRANSACAO);
    END LOOP;
  END IF;
  RETURN NULL;
END
$zeko$;

CREATE TRIGGER LOTEDETALHE_TRANSACAO_INCLUSAO AFTER INSERT ON LOTEDETALHE
    REFERENCING NEW TABLE AS LINHAS_NOVAS
    FOR EACH STATEMENT WHEN (current_setting('zeko.gatilhos', true) IS DISTINCT FROM 'N')
    EXECUTE FUNCTION LOTEDETALHE_TRANSACAO_F();

CREATE TRIGGER LOTEDETALHE_TRANSACAO_ALTERACAO AFTER UPDATE ON LOTEDETALHE
    REFERENCING OLD TABLE AS LINHAS_ANTIGAS NEW TABLE AS LINHAS_NOVAS
    FOR EACH STATEMENT WHEN (current_setting('zeko.gatilhos', true) IS DISTINCT FROM 'N')
    EXECUTE FUNCTION LOTEDETALHE_TRANSACAO_F();

CREATE TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO AFTER DELETE ON LOTEDETALHE
    REFERENCING OLD TABLE AS LINHAS_ANTIGAS
    FOR EACH STATEMENT WHEN (current_setting('zeko.gatilhos', true) IS DISTINCT FROM 'N')
    EXECUTE FUNCTION LOTEDETALHE_TRANSACAO_F();

-- TRUNCATE empties the table whatever the setting.
CREATE TRIGGER LOTEDETALHE_TRANSACAO_TRUNCATE AFTER TRUNCATE ON LOTEDETALHE
    FOR EACH STATEMENT EXECUTE FUNCTION LOTEDETALHE_TRANSACAO_F();

-- The open headers whose lines span months, which the month rule asks apart
-- (only they can have a line in the month before with their earliest before
-- it): batches no effectuation takes, so few.
CREATE INDEX LOTECONTABIL_ABERTOS_VARIOS_MESES ON LOTECONTABIL (CODIGOEMP, DATAPRIMEIRA)
    WHERE PROCESSADO = 'N'
      AND date_trunc('month', CAST(DATAPRIMEIRA AS TIMESTAMP)) <> date_trunc('month', CAST(DATAULTIMA AS TIMESTAMP));

-- The month rule: an open header whose earliest line falls in the month
-- before, or one of lines in several months from before it into it or past it,
-- each asked for a line of that month (the dates may be wider than the lines).
-- Neither read grows with the company's open headers of other months, the month
-- before's lines or the month's own batches. The program's check
-- (`regrasDoMes`) asks it the same way.
CREATE OR REPLACE FUNCTION EFETIVALOTE_MESES(P_EMP CHAR, P_MES TIMESTAMP) RETURNS BOOLEAN LANGUAGE plpgsql AS $zeko$
DECLARE
  V_ANTERIOR TIMESTAMP := P_MES - INTERVAL '1 month';
BEGIN
  IF NOT EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP) THEN
    RETURN TRUE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = P_EMP AND MES = P_MES) THEN
    RETURN FALSE;
  END IF;
  -- Each read its first row in its index's order: a planner that guesses the
  -- headers' dates apart from their state (the effectuated month before falls in
  -- the same range) would otherwise read the table whole.
  RETURN (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
          AND B.DATAPRIMEIRA >= V_ANTERIOR AND B.DATAPRIMEIRA < P_MES
          AND EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                      AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                      AND D.DATALANCAMENTO >= V_ANTERIOR AND D.DATALANCAMENTO < P_MES)
          ORDER BY B.CODIGOEMP, B.PROCESSADO, B.DATAPRIMEIRA LIMIT 1) IS NULL
     AND (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = P_EMP AND B.PROCESSADO = 'N'
          AND date_trunc('month', CAST(B.DATAPRIMEIRA AS TIMESTAMP)) <> date_trunc('month', CAST(B.DATAULTIMA AS TIMESTAMP))
          AND B.DATAPRIMEIRA < V_ANTERIOR AND B.DATAULTIMA >= V_ANTERIOR
          AND EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO
                      AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL
                      AND D.DATALANCAMENTO >= V_ANTERIOR AND D.DATALANCAMENTO < P_MES)
          ORDER BY B.CODIGOEMP, B.DATAPRIMEIRA LIMIT 1) IS NULL;
END
$zeko$;
