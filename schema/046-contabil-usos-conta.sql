-- Where other areas name a ledger account: the account register refuses to
-- delete an account still named by a bank account (CONTA, with the bank
-- register in 060-bancos.sql) or a pending entry of the modules.

-- The pending entries themselves (CTBALCON) are in 048-contabil-pendentes.sql.
