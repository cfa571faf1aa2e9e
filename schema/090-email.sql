-- Notifications left for a user by the suite's other modules (read only here).
CREATE TABLE NOTIFICACOES (
    Matricula CHAR(15) NOT NULL,
    NOTIFICACAO VARCHAR(4000)
);
CREATE INDEX NOTIFICACOES_MATRICULA ON NOTIFICACOES (Matricula);
