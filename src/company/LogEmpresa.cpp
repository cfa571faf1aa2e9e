#include "company/LogEmpresa.h"

#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::company {
namespace {

QDateTime segundoInteiro(const QDateTime& dt) {
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
}

// The first second from `agora` on that holds no row of the company.
QDateTime segundoLivre(db::Database& db, const QString& empresa, const QDateTime& agora) {
    db::Recordset rs = db.snapshot("SELECT MAX(DataLog) FROM LOGEMPRESA WHERE CodigoEmp = ? AND DataLog >= ? ",
                                   {empresa, agora});
    if (rs.eof() || rs.field(0).isNull()) return agora;
    return segundoInteiro(rs.field(0).toDateTime()).addSecs(1);
}

} // namespace

void GravaLogEmpresa(const QString& empresa, const QString& operacao, const QString& novo,
                     const QString& original) {
    db::Database& db = banco();
    const QDateTime agora = segundoInteiro(ObtemDataHoraServidor());
    for (int tentativa = 1;; ++tentativa) {
        const QDateTime instante = segundoLivre(db, empresa, agora);
        try {
            db.execute("INSERT INTO LOGEMPRESA (CodigoEmp, DataLog, Operacao, Original, Novo, CodigoMatricula) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {empresa, instante, AjustaLargura(operacao, 20), AjustaLargura(original, 30),
                        AjustaLargura(novo, 30),
                        sessao().UsuarioMatricula.leftJustified(15)});
            return;
        } catch (const db::DbError& e) {
            // Another station took that second between the read and the insert.
            if (e.number() != db::ErrDuplicateKey || tentativa == 10) throw;
        }
    }
}

} // namespace zeko::company
