-- The deletion's row trigger read every deleted row to test its WHEN, also in a
-- bulk deletion that the WHEN leaves out: about 1 µs a row, a fifth of a
-- batch's deletion. The deletion's mark is now a rule: each DELETE of lines
-- first marks, once, the headers of the batches it takes lines from, unless
-- this transaction marked them already. In a bulk deletion (`zeko.gatilhos`
-- 'N') the condition holds no column, so the server tests it once and reads
-- no line for it. Headers before lines: the lock order of every write of a
-- batch. A DELETE still answers with the lines it took away.
DROP TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO ON LOTEDETALHE;
DROP FUNCTION LOTEDETALHE_EXCLUSAO_F();

CREATE RULE LOTEDETALHE_TRANSACAO_EXCLUSAO AS ON DELETE TO LOTEDETALHE DO ALSO
  UPDATE LOTECONTABIL SET VERSAOLINHAS = CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT)
    WHERE current_setting('zeko.gatilhos', true) IS DISTINCT FROM 'N'
      AND CODIGOEMP = OLD.CODIGOEMP AND CODIGOPLANO = OLD.CODIGOPLANO AND CODIGOLOTE = OLD.CODIGOLOTE
      AND VERSAOLINHAS IS DISTINCT FROM CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT);
