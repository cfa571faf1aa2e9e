-- The pending entries as the auxiliary ledger per party sums them for its
-- openings: one row per entry, its amount signed (a debit positive, any other
-- sign negative, as the ledger counts a sign other than 'D' as a credit).
-- FLAG_CONT is ' ' for an entry still to import and 'C' for one imported into
-- a batch, that is flagged and linked in LOTEIMPORTADO. An entry flagged but
-- without its link is neither, so it is left out here (the ledgers report how
-- many there are).
CREATE VIEW ViewSaldoContDetAux AS
SELECT C.CODIGOEMP AS CODIGOEMP,
       C.PLANO_CONTAS AS CODIGOPLANO,
       C.CONTA_CONTABIL AS CODIGOCONTA,
       C.TIPO_EMPRESA AS TIPOEMPRESA,
       C.COD_EMPRESA AS CODIGOEMPRESA,
       C.ORIGEM_LANC_CONT AS ORIGEM,
       C.DATA_CAD_LANC AS DATA,
       CASE WHEN C.FLAG_CONT_LOTE = ' ' THEN ' ' ELSE 'C' END AS FLAG_CONT,
       CASE WHEN C.FLAG_DEB_CRED = 'D' THEN C.VALOR_LANC_CONT ELSE -C.VALOR_LANC_CONT END AS VALOR
FROM CTBALCON C
WHERE C.FLAG_CONT_LOTE = ' '
   OR (C.FLAG_CONT_LOTE <> ' ' AND EXISTS (
          SELECT 1 FROM LOTEIMPORTADO L
          WHERE L.CTBCODIGOEMP = C.CODIGOEMP AND L.CTBCODIGOUNIDADE = C.CODIGOUNIDADE
            AND L.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL));

-- The link of a pending entry, looked up by the entry's key (the import state
-- of every entry the auxiliary ledgers read).
CREATE INDEX LOTEIMPORTADO_PENDENTE ON LOTEIMPORTADO (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL);

-- The ledgers read a company's entries by plan and account over a date range.
CREATE INDEX CTBALCON_CONTA ON CTBALCON (CODIGOEMP, PLANO_CONTAS, CONTA_CONTABIL, DATA_CAD_LANC);
