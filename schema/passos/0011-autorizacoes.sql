-- A user's authorisation keeps the administrator's observation, the day it was
-- last written and who wrote it.
ALTER TABLE AutorizaMatr ADD COLUMN
    Descricao CHAR(30);
ALTER TABLE AutorizaMatr ADD COLUMN
    DataAtual DATE;
ALTER TABLE AutorizaMatr ADD COLUMN
    MatrAtual CHAR(15);
