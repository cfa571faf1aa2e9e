-- The bulk writers' switch is immutable so that the server folds it, once, when
-- it prepares a trigger's WHEN for a statement (step 0060: asked for each row
-- it cost more than the rows' transition table). A plan the server keeps, that
-- of a PL/pgSQL or SQL function's body, would fold it too and keep its first
-- value for the whole session. A trigger's WHEN is prepared for a statement with
-- nothing above it, a body's statement under the function that runs it: read
-- under anything else, the switch refuses, so that a body that asks it fails at
-- its first call instead of answering an old value. A deletion of lines from
-- inside a function is refused with it; no function of the schema deletes
-- lines.
CREATE OR REPLACE FUNCTION GATILHOS_LIGADOS() RETURNS BOOLEAN LANGUAGE plpgsql IMMUTABLE AS $zeko$
DECLARE
  V_PILHA TEXT;
BEGIN
  GET DIAGNOSTICS V_PILHA = PG_CONTEXT;
  IF strpos(V_PILHA, E'\n') > 0 THEN
    RAISE EXCEPTION 'GATILHOS_LIGADOS() só é lida pela condição (WHEN) de um gatilho: no corpo de uma função o servidor guardaria o seu primeiro valor no plano';
  END IF;
  RETURN current_setting('zeko.gatilhos', true) IS DISTINCT FROM 'N';
END
$zeko$;
