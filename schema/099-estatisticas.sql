-- Statistics for the query planner of the embedded database, as a large
-- company's data would give them: a million entry lines, a batch of a few
-- hundred lines in five thousand batches, an account with a few hundred
-- lines a month. Without them
-- the planner takes an index whose first columns are company and plan for a
-- read by batch (company, plan, batch) whenever that index holds every column
-- the read needs, and scans every line of the plan for each batch; the
-- effectuation's list of open batches became quadratic. A later ANALYZE
-- replaces these figures with the database's own.
ANALYZE sqlite_schema;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('LOTEDETALHE', 'sqlite_autoindex_LOTEDETALHE_1', '1000000 1000000 500000 200 1'),
    ('LOTEDETALHE', 'LOTEDETALHE_CONTA_DATA', '1000000 1000000 500000 200 10 2 1'),
    ('LOTEDETALHE', 'LOTEDETALHE_PLANO_DATA', '1000000 1000000 500000 2000 2 2 1'),
    ('LOTEDETALHE', 'LOTEDETALHE_DATA', '1000000 1000000 2000'),
    ('LOTECONTABIL', 'sqlite_autoindex_LOTECONTABIL_1', '5000 5000 2500 1');
