#include "accounting/common/ModCaleContabil.h"

#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

QString anoMes(const QDate& d) { return d.toString("yyyyMM"); }

bool semLinhaCorrente(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d && d->number() == db::ErrNoCurrentRecord;
}

QDate primeiroLancamentoEfetivado(Avisos& avisos) {
    const QDate inicioPadrao(1980, 1, 1);
    try {
        // Each effectuated batch's earliest day is one probe of the index by batch
        // and date, whose condition (true of every line) the read states: joined
        // to the headers, every line of every effectuated batch was read after
        // each effectuation. Its cost follows the headers, not their lines; it is
        // not one of the effectuation lists' reads (those go by "H").
        db::Recordset rs = banco().snapshot(
            "SELECT MIN(INICIO) AS Inicio FROM (SELECT (SELECT MIN(D.DATALANCAMENTO) FROM LOTEDETALHE D "
            "WHERE D.CODIGOEMP = E.CODIGOEMP AND D.CODIGOPLANO = E.CODIGOPLANO AND D.CODIGOLOTE = E.CODIGOLOTE "
            "AND D.LINHALOTE IS NOT NULL) AS INICIO FROM LOTECONTABIL E WHERE E.PROCESSADO = 'S') X");
        if (!rs.eof() && !rs.field(0).isNull() && rs.field(0).toDate().isValid()) return rs.field(0).toDate();
    } catch (const std::exception& e) {
        if (!semLinhaCorrente(e)) avisos.falha({}, false, false);
    }
    return inicioPadrao;
}

} // namespace

Avisos calendario::atualizaAte(const QDate& fim) {
    Avisos avisos;
    db::Database& db = banco();
    QDate data = primeiroLancamentoEfetivado(avisos);
    try {
        db::Recordset rs = db.snapshot("SELECT MIN(PERIODO) AS Menor, MAX(PERIODO) AS Maior FROM CALECONTABIL ");
        if (!rs.eof() && !rs.field(0).isNull() && !rs.field(1).isNull()) {
            const QString menor = rs.field(0).toString().trimmed(), maior = rs.field(1).toString().trimmed();
            if (anoMes(data) >= menor && anoMes(fim) <= maior) return avisos;
        }
        const QString ultimo = anoMes(fim);
        for (; anoMes(data) <= ultimo; data = data.addMonths(1)) {
            const QString periodo = anoMes(data);
            if (!db.snapshot("SELECT PERIODO FROM CALECONTABIL WHERE PERIODO = ? ", {periodo}).eof()) continue;
            try {
                db::Transaction t(db);
                db.execute("INSERT INTO CALECONTABIL (PERIODO) VALUES (?)", {periodo});
                t.commit();
            } catch (const db::DbError& e) {
                // Another station inserted the month between our look and our insert.
                if (e.number() != db::ErrDuplicateKey) throw;
            }
        }
    } catch (const std::exception& e) {
        if (!semLinhaCorrente(e)) avisos.falha({}, false, false);
    }
    return avisos;
}

Avisos AtualizaCalendarioContabil() { return calendario::atualizaAte(ObtemDataHoraServidor().date().addMonths(1)); }

} // namespace zeko::accounting
