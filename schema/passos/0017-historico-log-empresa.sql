-- The change log of the party register, written by the suite's other modules
-- and only shown here, newest change first per party.
CREATE TABLE AUDAEMPR (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    DataAtu DATETIME NOT NULL,
    Operacao CHAR(50),
    ValorAnt VARCHAR(255),
    ValorPos VARCHAR(255),
    CodigoEmp CHAR(2),
    RazaoSocial CHAR(55),
    DataCadastro CHAR(8),
    Usuario CHAR(15)
);

CREATE INDEX AUDAEMPR_EMPRESA ON AUDAEMPR (TipoEmpresa, CodigoEmpresa, DataAtu);

-- The follow-up history of a party: what was agreed with whom, the attached
-- file's path, and who created, last changed and last concluded each entry.
ALTER TABLE HISTCOBRANCA ADD COLUMN
    ContaTO CHAR(55);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    ASSUNTO CHAR(55);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    HISTORICO CHAR(250);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    Documento CHAR(80);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    CONCLUIDO CHAR(1);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    MATRCAD CHAR(15);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    DATACAD DATETIME;
ALTER TABLE HISTCOBRANCA ADD COLUMN
    MATRALT CHAR(15);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    DATAALT DATETIME;
ALTER TABLE HISTCOBRANCA ADD COLUMN
    MATRCON CHAR(15);
ALTER TABLE HISTCOBRANCA ADD COLUMN
    DATACON DATETIME;
