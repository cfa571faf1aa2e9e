-- On a server a bulk writer's deletion of lines (`zeko.gatilhos` 'N') costs what
-- it costs without the header's mark, while every other deletion still moves the
-- mark and the dates. The deletion's statement trigger of step 0058 had the server
-- keep every deleted row for its transition table whatever its WHEN (a 20,000-line
-- deletion read twice the buffers and spilled the table to disk). A row trigger
-- keeps nothing and queues nothing when its WHEN is false; its WHEN reads the
-- switch once a statement (`GATILHOS_LIGADOS`), so what is left is the server's
-- fetch of each deleted row for a row trigger (a row trigger whose WHEN asked the
-- setting for each row cost more than the transition table:
-- bench/results/escritas-lote.md). TRUNCATE keeps its statement trigger, and the
-- statements that add or change lines theirs (`LOTEDETALHE_TRANSACAO_F`, whose
-- branch for a deletion no trigger reaches now).
-- Each batch of a deletion is read again once a statement: the first of its rows
-- does it (under the header's lock, step 0059), the next ones find its key in
-- `zeko.lote_relido`, which the deletion's statement trigger empties when the
-- statement ends. Without it a batch whose remaining lines share the deleted
-- lines' date would be read again for each of them, every read walking past the
-- lines the statement took.

-- The bulk writers' switch, read by the server when it prepares a trigger's WHEN
-- for a statement: declared IMMUTABLE so that it is folded there, once, and not
-- asked for each row. The switch changes only between statements
-- (`db::GatilhosDesligados`); nothing else calls it.
CREATE FUNCTION GATILHOS_LIGADOS() RETURNS BOOLEAN LANGUAGE sql IMMUTABLE AS $zeko$
  SELECT current_setting('zeko.gatilhos', true) IS DISTINCT FROM 'N'
$zeko$;

-- A deleted line: its batch read again, unless this statement did already. The
-- row triggers of a statement run when it has taken all its rows.
CREATE FUNCTION LOTEDETALHE_EXCLUSAO_F() RETURNS trigger LANGUAGE plpgsql AS $zeko$
DECLARE
  V_LOTE TEXT := CAST(ROW(OLD.CODIGOEMP, OLD.CODIGOPLANO, OLD.CODIGOLOTE) AS TEXT);
BEGIN
  IF current_setting('zeko.lote_relido', true) IS DISTINCT FROM V_LOTE THEN
    PERFORM LOTEDETALHE_RELE_DATAS(OLD.CODIGOEMP, OLD.CODIGOPLANO, OLD.CODIGOLOTE,
                                   CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT));
    PERFORM set_config('zeko.lote_relido', V_LOTE, true);
  END IF;
  RETURN NULL;
END
$zeko$;

-- The end of a deletion: the next one reads its batches again.
CREATE FUNCTION LOTEDETALHE_EXCLUSOES_F() RETURNS trigger LANGUAGE plpgsql AS $zeko$
BEGIN
  PERFORM set_config('zeko.lote_relido', '', true);
  RETURN NULL;
END
$zeko$;

DROP TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO ON LOTEDETALHE;

CREATE TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO AFTER DELETE ON LOTEDETALHE
    FOR EACH ROW WHEN (GATILHOS_LIGADOS())
    EXECUTE FUNCTION LOTEDETALHE_EXCLUSAO_F();

CREATE TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSOES AFTER DELETE ON LOTEDETALHE
    FOR EACH STATEMENT WHEN (GATILHOS_LIGADOS())
    EXECUTE FUNCTION LOTEDETALHE_EXCLUSOES_F();
