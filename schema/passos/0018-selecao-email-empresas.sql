-- The parties a user has chosen for the next mass e-mail: one selection per
-- user, kept until the party's message is queued, the party is dropped, or the
-- user's selection is emptied.
CREATE TABLE AuxEmailGEmpr (
    TipoEmpresa CHAR(1) NOT NULL,
    CodigoEmpresa CHAR(5) NOT NULL,
    CodigoMatricula CHAR(15) NOT NULL,
    PRIMARY KEY (CodigoMatricula, TipoEmpresa, CodigoEmpresa)
);
