/*
 * Takes back an origin's pending entries from a day on, in one transaction run under the posting
 * lock. The request is checked before the lock is asked for, and imported entries are looked for
 * inside it, ahead of the first delete. Entries go first, then the history lines and markers left
 * without an entry, then source rows get their posted mark back to 'N', and a log row is written
 * before the commit.
 */
#include "accounting/posting/DesfazContabilizacao.h"

#include "accounting/common/ModCTB.h"
#include "accounting/posting/Pendentes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::accounting {

namespace {

// Marker table of each generated origin; the free origins have none.
QString tabelaMarcador(const QString& origem) {
    // An origin not listed gives an empty string, which the caller takes as "no marker table to
    // clean".
    static const QHash<QString, QString> tabelas = {
        {"PM", "CTBDOCUMENTOP"}, {"RM", "CTBDOCUMENTOR"}, {"CP", "CTBPARCELAP"}, {"CR", "CTBPARCELAR"}, {"PV", "CTBDOCUMENTOPVM"}, {"RV", "CTBDOCUMENTORVM"}, {"MB", "CTBMOVIMENTOBANCO"}, {"MV", "CTBMOVIMENTOBANCOVM"}, {"AT", "CTBMOVIMENTOBENS"}};
    return tabelas.value(origem);
}

// Document type of the source whose documents are posted.
QString documentoContabiliza(const QString& tabela, const QString& coluna) {
    // The fragment starts with " AND" and ends with a blank, so it can only follow a condition and
    // more text can be joined after it. The subquery ties the document to the same company as the
    // outer row.
    return " AND EXISTS (SELECT 1 FROM DOCUMENTO D WHERE D.CODIGOEMP = " + tabela + ".CODIGOEMP AND D.CODIGO = " +
           tabela + "." + coluna + " AND D.CONTABILIZA = 'S') ";
}

// The source transactions of the range are marked not posted again.
void reabreOrigem(db::Database& db, const PedidoDesfaz& p, const QString& origem, const QDateTime& desde) {
    // Expects the trimmed code. Origins without a branch here (PM, RM, PV, RV, MV) have no source
    // column to set back; for them the undo is the deletes alone.
    if (origem == "MB") {
        // Both updates share this base. Manual movements are reopened whatever their document, the
        // others only under document CPMF, blank-padded to ten characters to match the stored
        // code.
        const QString base = "UPDATE MOVIMENTOBANCO SET CONTABILIZADO = 'N' WHERE CODIGOEMP = ? AND SINAL <> '3' "
                             "AND DATA >= ? " +
                             documentoContabiliza("MOVIMENTOBANCO", "CODIGODOCUMENTO");
        db.execute(base + "AND MANUAL = 'S' ", {p.empresa, desde});
        db.execute(base + "AND MANUAL = 'N' AND CODIGODOCUMENTO = ? ", {p.empresa, desde, QString("CPMF").leftJustified(10)});
    } else if (origem == "AT") {
        // Asset movements carry no document test: the company's rows from the day on are all
        // reopened.
        db.execute("UPDATE MOVIMENTOBENS SET CONTABILIZADO = 'N' WHERE CODIGOEMP = ? AND DATAMOV >= ? ",
                   {p.empresa, desde});
    } else if (origem == "CP") {
        // Goes by the payment date, so an instalment still unpaid (RECEBIMENTO null) is left as it
        // is.
        db.execute("UPDATE PARCELAP SET CONTABILIZADO = 'N' WHERE CODIGOEMP = ? AND RECEBIMENTO IS NOT NULL "
                   "AND RECEBIMENTO >= ? " +
                       documentoContabiliza("PARCELAP", "DOCTORECEBIMENTO"),
                   {p.empresa, desde});
    } else if (origem == "CR") {
        // The column the receipts were last posted by.
        const QString coluna =
            p.colunaAnteriorCR.trimmed().compare("PARCELAR.MOVIMENTO", Qt::CaseInsensitive) == 0 ? "MOVIMENTO"
                                                                                                 : "RECEBIMENTO";
        // RECEBIMENTO must be filled even when the range is tested on MOVIMENTO; an unpaid
        // instalment is not touched either way.
        db.execute("UPDATE PARCELAR SET CONTABILIZADO = 'N' WHERE CODIGOEMP = ? AND RECEBIMENTO IS NOT NULL "
                   "AND " +
                       coluna + " >= ? " +
                       documentoContabiliza("PARCELAR", "DOCTORECEBIMENTO"),
                   {p.empresa, desde});
    }
}

// With the label "31/03/2024" and 1 March 2024 as first day the text is "DE 31/03/2024 ATE
// 01/03/2024 "; for CR the date column used is named after the first date.
QString descricaoLog(const PedidoDesfaz& p, const QString& origem) {
    QString t = "DE " + p.rotuloUltimaData;
    if (origem == "CR")
        t += p.colunaAnteriorCR.trimmed().compare("PARCELAR.MOVIMENTO", Qt::CaseInsensitive) == 0 ? " (Movimento) "
                                                                                                  : " (Recebimento) ";
    return t + " ATE " + p.desde.toString("dd/MM/yyyy") + " ";
}

} // namespace

ResultadoDesfaz DesfazContabilizacao(const PedidoDesfaz& p) {
    ResultadoDesfaz r;
    // Origin codes are stored as two characters ("X " for a one-letter free code).
    const QString origem = p.origem.toUpper().leftJustified(2, ' ', true);
    // The padded code is for the entry table, the trimmed one for the lookups here: a free code
    // "X" is searched as "X " in CTBALCON, and as "X" it finds no marker table and no source
    // branch.
    const QString codigo = origem.trimmed();
    // The entry date is compared as text, where yyyyMMdd sorts like the date itself (5 March 2024
    // is "20240305"). The source tables are compared with the date-time at midnight, so the first
    // day is included whole.
    const QString desdeTexto = p.desde.toString("yyyyMMdd");
    const QDateTime desde(p.desde, QTime(0, 0));

    // An empty date or origin would take back far more than asked.
    if (!p.desde.isValid()) throw RecusaContabilizacao(QString::fromUtf8("Data Inválida. Verifique e corrija."));
    if (codigo.isEmpty())
        throw RecusaContabilizacao(QString::fromUtf8("Não foi escolhido nenhum Modulo."));
    db::Database& db = banco();
    // Nothing was written when it fails; the lock goes all the same.
    const bool tomada = SobTravaContabilizacao(ProgramaContabilizacao, [&] {
                            db::Transaction t(db);
                            // Tested under the lock: an entry imported in the range keeps the whole range.
                            db::Recordset importados =
                                db.snapshot("SELECT COUNT(*) FROM CTBALCON WHERE CODIGOEMP = ? AND ORIGEM_LANC_CONT = ? "
                                            "AND FLAG_CONT_LOTE <> ' ' AND DATA_CAD_LANC >= ? ",
                                            {p.empresa, origem, desdeTexto});
                            if (!importados.eof() && importados.field(0).toInt() > 0) {
                                // The transaction ends here without a commit and without a write.
                                // The callback still returns true, so this outcome is not mistaken
                                // for a lock held elsewhere.
                                r.desfecho = DesfechoDesfazContabilizacao::Importados;
                            } else {
                                // Every plan of the company, whoever wrote the entry.
                                r.excluidos = int(db.execute("DELETE FROM CTBALCON WHERE CODIGOEMP = ? AND ORIGEM_LANC_CONT = ? "
                                                             "AND FLAG_CONT_LOTE = ' ' AND DATA_CAD_LANC >= ? ",
                                                             {p.empresa, origem, desdeTexto}));
                                // Has to follow the delete of the entries, because a history line
                                // is recognised as superfluous by its entry being gone. The search
                                // covers the whole company, not only this origin and range.
                                db.execute("DELETE FROM CTBALCHI WHERE EMPRESA = ? AND NOT EXISTS (SELECT 1 FROM CTBALCON C "
                                           "WHERE C.CODIGOEMP = CTBALCHI.EMPRESA AND C.CODIGOUNIDADE = CTBALCHI.UNIDADE "
                                           "AND C.NRO_LANC_CONTABIL = CTBALCHI.NRO_LANC_CONTABIL) ",
                                           {p.empresa});
                                const QString marcador = tabelaMarcador(codigo);
                                // Free codes have no marker table; without this test the statement
                                // would be built with no table name.
                                if (!marcador.isEmpty())
                                    db.execute("DELETE FROM " + marcador + " WHERE CTBCODIGOEMP = ? AND NOT EXISTS (SELECT 1 "
                                                                           "FROM CTBALCON C WHERE C.CODIGOEMP = " +
                                                   marcador + ".CTBCODIGOEMP AND C.CODIGOUNIDADE = " +
                                                   marcador + ".CTBCODIGOUNIDADE AND C.NRO_LANC_CONTABIL = " + marcador +
                                                   ".NRO_LANC_CONTABIL) ",
                                               {p.empresa});
                                // Same transaction as the deletes: if the reopening fails the
                                // entries come back too, and no transaction is left posted without
                                // its entry or open with one.
                                reabreOrigem(db, p, codigo, desde);
                                InsereLogContabil("2", "DESFAZ CONTAB. PLANO/ORIGEM " + p.plano + "/" + origem, descricaoLog(p, codigo));
                                t.commit();
                            }
                            return true;
                        }).has_value();
    // An empty result means the callback never ran because the lock was not obtained; excluidos is
    // then still 0.
    if (!tomada) r.desfecho = DesfechoDesfazContabilizacao::Ocupado;
    return r;
}

} // namespace zeko::accounting
