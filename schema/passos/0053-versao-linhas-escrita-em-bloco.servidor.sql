-- A bulk writer of a batch's lines (a copy, an import, a batch's deletion) runs
-- its statements without the header's mark (db::GatilhosDesligados sets
-- `zeko.gatilhos` to 'N' for them) and moves it once after them, or deletes the
-- header in the same transaction. The statement trigger read every row it had
-- written or taken away to find their batches: a batch's deletion of 20,000
-- lines spent 20 ms there, against 72 ms for the deletion itself.
DROP TRIGGER LOTEDETALHE_TRANSACAO_INCLUSAO ON LOTEDETALHE;
DROP TRIGGER LOTEDETALHE_TRANSACAO_ALTERACAO ON LOTEDETALHE;
DROP TRIGGER LOTEDETALHE_TRANSACAO_EXCLUSAO ON LOTEDETALHE;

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
