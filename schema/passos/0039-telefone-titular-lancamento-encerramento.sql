-- The signer's telephone: the fiscal bookkeeping file names one for every
-- signer, as it does the accountant's.
ALTER TABLE TITULAR ADD COLUMN
    TELEFONE CHAR(14);

-- The kind of each staged entry line of the MANAD file: "E" a line of the
-- annual closing batch, "N" any other.
ALTER TABLE TFCtbLanc ADD COLUMN
    INDLANCAMENTO CHAR(1);
