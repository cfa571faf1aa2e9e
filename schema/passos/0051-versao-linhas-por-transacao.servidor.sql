-- On a server the header's mark of line writes (VERSAOLINHAS) moves once per
-- transaction and batch, from triggers run once per statement. The row triggers
-- of step 0049 updated the header again for every line, in one transaction: the
-- server keeps every version of a row a transaction wrote until it ends, and
-- each update walks past those before it, so a bulk write of n lines cost the
-- square of n (a copy of 20,000 lines 20.5 s instead of 6.0 s, the batch's
-- deletion 10.1 s instead of 0.1 s).
--
-- The mark is now the id of the last transaction that wrote lines of the batch.
-- A window compares it only for inequality with the mark it read: another
-- station's transaction always leaves another id, and a transaction's later
-- statements find their own id there and update nothing. The embedded database
-- keeps its row triggers (an update of a row is done in place there); the cost
-- it had was the statement journal, which the connection keeps in memory
-- (docs/banco-de-dados.md, "Embedded connection").
DROP TRIGGER LOTEDETALHE_VERSAO_INCLUSAO;
DROP TRIGGER LOTEDETALHE_VERSAO_ALTERACAO;
DROP TRIGGER LOTEDETALHE_VERSAO_EXCLUSAO;

-- A transaction id outgrows the column's four bytes.
ALTER TABLE LOTECONTABIL ALTER COLUMN VERSAOLINHAS TYPE BIGINT;

-- The counts written so far become this transaction's id: no later
-- transaction's id can equal a value a window read before.
UPDATE LOTECONTABIL SET VERSAOLINHAS = CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT)
WHERE VERSAOLINHAS IS NOT NULL;

-- The batches of the statement's rows (those it wrote, those it took away, or
-- both for a change), each header marked by its key unless this transaction
-- marked it already. The top transaction's id: the driver runs each statement in
-- a savepoint of its own. A loop of updates by key, so that no plan reads the
-- headers whole.
CREATE FUNCTION LOTEDETALHE_TRANSACAO_F() RETURNS trigger LANGUAGE plpgsql AS $zeko$
DECLARE
  V_TRANSACAO BIGINT := CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT);
  V_EMP BPCHAR[];
  V_PLANO BPCHAR[];
  V_LOTE BPCHAR[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(CODIGOEMP), array_agg(CODIGOPLANO), array_agg(CODIGOLOTE) INTO V_EMP, V_PLANO, V_LOTE
      FROM (SELECT DISTINCT CODIGOEMP, CODIGOPLANO, CODIGOLOTE FROM LINHAS_NOVAS) L;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(CODIGOEMP), array_agg(CODIGOPLANO), array_agg(CODIGOLOTE) INTO V_EMP, V_PLANO, V_LOTE
      FROM (SELECT DISTINCT CODIGOEMP, CODIGOPLANO, CODIGOLOTE FROM LINHAS_ANTIGAS) L;
  ELSE
    SELECT array_agg(CODIGOEMP), array_agg(CODIGOPLANO), array_agg(CODIGOLOTE) INTO V_EMP, V_PLANO, V_LOTE
      FROM (SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE FROM LINHAS_NOVAS
            UNION SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE FROM LINHAS_ANTIGAS) L;
  END IF;
  FOR I IN 1 .. COALESCE(array_length(V_EMP, 1), 0) LOOP
    UPDATE LOTECONTABIL SET VERSAOLINHAS = V_TRANSACAO
      WHERE CODIGOEMP = V_EMP[I] AND CODIGOPLANO = V_PLANO[I] AND CODIGOLOTE = V_LOTE[I]
        AND VERSAOLINHAS IS DISTINCT FROM V_TRANSACAO;
  END LOOP;
  RETURN NULL;
END
$zeko$;

CREATE TRIGGER LOTEDETALHE_TRANSACAO_INCLUSAO AFTER INSERT ON LOTEDETALHE
    REFERENCING NEW TABLE AS LINHAS_NOVAS
    FOR EACH STATEMENT EXECUTE FUNCTION LOTEDETALHE_TRANSACAO_F();

CREATE TRIGGER LOTEDETALHE_TRANSACAO_ALTERACAO AFTER UPDATE ON LOTEDETALHE
    REFERENCING OLD TABLE AS LINHAS_ANTIGAS NEW TABLE AS LINHAS_NOVAS
    FOR EACH STATEMENT EXECUTE FUNCTION LOTEDETALHE_TRANSACAO_F();

CREATE TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO AFTER DELETE ON LOTEDETALHE
    REFERENCING OLD TABLE AS LINHAS_ANTIGAS
    FOR EACH STATEMENT EXECUTE FUNCTION LOTEDETALHE_TRANSACAO_F();
