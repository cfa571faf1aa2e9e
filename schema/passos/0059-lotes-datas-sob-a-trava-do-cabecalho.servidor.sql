-- On a server the header's dates of its lines hold its lines whatever two
-- writers do at once. A carrier that read the lines and then waited for the
-- header's row lock wrote what it had read: a line another station added
-- meanwhile (its insert holding the header) was left out, and the dates ended
-- narrower than the lines, so the month rule let a month through. The carrier
-- that reads the lines (a change or a deletion of lines) now takes the header's
-- lock first; in READ COMMITTED each later statement of the function sees what
-- the lock waited for. The insert's carrier widens the header's own row
-- (LEAST/GREATEST on the row it updates, read again after the wait), which keeps
-- whatever was written meanwhile.

-- A batch's header marked by this transaction and its dates read again from its
-- lines (two probes of the index by batch and date), under the header's lock.
CREATE OR REPLACE FUNCTION LOTEDETALHE_RELE_DATAS(P_EMP BPCHAR, P_PLANO BPCHAR, P_LOTE BPCHAR, P_TRANSACAO BIGINT)
RETURNS VOID LANGUAGE plpgsql AS $zeko$
DECLARE
  V_PRIMEIRA LOTECONTABIL.DATAPRIMEIRA%TYPE;
  V_ULTIMA LOTECONTABIL.DATAULTIMA%TYPE;
BEGIN
  PERFORM 1 FROM LOTECONTABIL WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE
    FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT MIN(D.DATALANCAMENTO), MAX(D.DATALANCAMENTO) INTO V_PRIMEIRA, V_ULTIMA FROM LOTEDETALHE D
    WHERE D.CODIGOEMP = P_EMP AND D.CODIGOPLANO = P_PLANO AND D.CODIGOLOTE = P_LOTE AND D.LINHALOTE IS NOT NULL;
  UPDATE LOTECONTABIL SET VERSAOLINHAS = P_TRANSACAO, DATAPRIMEIRA = V_PRIMEIRA, DATAULTIMA = V_ULTIMA
    WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO AND CODIGOLOTE = P_LOTE
      AND (VERSAOLINHAS IS DISTINCT FROM P_TRANSACAO OR DATAPRIMEIRA IS DISTINCT FROM V_PRIMEIRA
           OR DATAULTIMA IS DISTINCT FROM V_ULTIMA);
END
$zeko$;
