-- A deletion's statement trigger made the server keep every deleted row in its
-- transition table, also when its WHEN left it out (a bulk deletion): about
-- 1.5 µs a row, 30 % of a batch's deletion. The deletion's mark is now a row
-- trigger: left out by its WHEN it keeps nothing, and run it marks the header
-- of the row's batch unless this transaction marked it already.
DROP TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO ON LOTEDETALHE;

CREATE FUNCTION LOTEDETALHE_EXCLUSAO_F() RETURNS trigger LANGUAGE plpgsql AS $zeko$
DECLARE
  V_TRANSACAO BIGINT := CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT);
BEGIN
  UPDATE LOTECONTABIL SET VERSAOLINHAS = V_TRANSACAO
    WHERE CODIGOEMP = OLD.CODIGOEMP AND CODIGOPLANO = OLD.CODIGOPLANO AND CODIGOLOTE = OLD.CODIGOLOTE
      AND VERSAOLINHAS IS DISTINCT FROM V_TRANSACAO;
  RETURN NULL;
END
$zeko$;

CREATE TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO AFTER DELETE ON LOTEDETALHE
    FOR EACH ROW WHEN (current_setting('zeko.gatilhos', true) IS DISTINCT FROM 'N')
    EXECUTE FUNCTION LOTEDETALHE_EXCLUSAO_F();
