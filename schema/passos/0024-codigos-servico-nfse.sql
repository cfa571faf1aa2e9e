-- The service codes of the service invoice per state and municipality: groups,
-- federal codes in a group, municipal codes under a federal code; the revenue
-- category and the company's document types mapped to them. Descriptions hold
-- 4000 characters.

CREATE TABLE CodServGrp (
    Estado CHAR(2) NOT NULL,
    Cidade CHAR(30) NOT NULL,
    CodNFSE CHAR(2) NOT NULL,
    Descricao VARCHAR(4000),
    PRIMARY KEY (Estado, Cidade, CodNFSE)
);

CREATE TABLE CodServFed (
    Estado CHAR(2) NOT NULL,
    Cidade CHAR(30) NOT NULL,
    CodNFSE CHAR(5) NOT NULL,
    Grupo CHAR(2),
    Descricao VARCHAR(4000),
    PRIMARY KEY (Estado, Cidade, CodNFSE)
);
CREATE INDEX CodServFed_Grupo ON CodServFed (Estado, Cidade, Grupo);

-- The municipal codes gain the longer description and their federal code (last,
-- so that the rows written by position keep their meaning); the rows kept have
-- none yet.
CREATE TABLE CodRecMun_nova (
    Estado CHAR(2) NOT NULL,
    Cidade CHAR(30) NOT NULL,
    CodNFSE CHAR(8) NOT NULL,
    Descricao VARCHAR(4000),
    Grupo CHAR(5),
    PRIMARY KEY (Estado, Cidade, CodNFSE)
);

INSERT INTO CodRecMun_nova (Estado, Cidade, CodNFSE, Descricao)
    SELECT Estado, Cidade, CodNFSE, Descricao FROM CodRecMun;

DROP TABLE CodRecMun;

ALTER TABLE CodRecMun_nova RENAME TO CodRecMun;
CREATE INDEX CodRecMun_Grupo ON CodRecMun (Estado, Cidade, Grupo);

-- Revenue category to municipal service code. A category named before (the
-- category picker's mark) keeps its mark with a blank municipality and code.
CREATE TABLE CodNFSE_nova (
    Categoria CHAR(2) NOT NULL,
    Estado CHAR(2) NOT NULL,
    Cidade CHAR(30) NOT NULL,
    CodNFSE CHAR(8) NOT NULL,
    DataAtu DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (Categoria, Estado, Cidade, CodNFSE)
);

INSERT INTO CodNFSE_nova (Categoria, Estado, Cidade, CodNFSE)
    SELECT DISTINCT Categoria, ' ', ' ', ' ' FROM CodNFSE;

DROP TABLE CodNFSE;

ALTER TABLE CodNFSE_nova RENAME TO CodNFSE;
CREATE INDEX CodNFSE_Servico ON CodNFSE (Estado, Cidade, CodNFSE);

-- Remittance code of the company's document types per municipality.
CREATE TABLE DocPNFSE (
    CodigoEmp CHAR(2) NOT NULL,
    Documento CHAR(10) NOT NULL,
    Estado CHAR(2) NOT NULL,
    Cidade CHAR(30) NOT NULL,
    Codigo CHAR(2),
    DataAtu DATE,
    CodigoMatricula CHAR(15),
    PRIMARY KEY (CodigoEmp, Documento, Estado, Cidade)
);

-- They must not outlive their company.
CREATE TRIGGER EMPRESA_DOCPNFSE BEFORE DELETE ON Empresa
WHEN EXISTS (SELECT 1 FROM DocPNFSE D WHERE D.CodigoEmp = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;
