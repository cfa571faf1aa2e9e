-- The kind of each staged entry line of the MANAD file: "E" a line of the
-- annual closing batch, "N" any other.
ALTER TABLE TFCtbLanc ADD COLUMN
    INDLANCAMENTO CHAR(1);
