#include "company/LogEmpresa.h"

#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"

#include <QThread>

namespace zeko::company {
namespace {

QDateTime segundoInteiro(const QDateTime& dt) {
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
}

} // namespace

void GravaLogEmpresa(const QString& empresa, const QString& operacao, const QString& novo,
                     const QString& original) {
    db::Database& db = banco();
    QDateTime instante = segundoInteiro(ObtemDataHoraServidor());
    for (;;) {
        db::Recordset rs =
            db.snapshot("SELECT CodigoEmp FROM LOGEMPRESA WHERE CodigoEmp = ? AND DataLog = ? ", {empresa, instante});
        if (rs.eof()) break;
        // That second is taken: wait for the next one instead of spinning.
        const QDateTime proximo = instante.addSecs(1);
        const qint64 espera = QDateTime::currentDateTime().msecsTo(proximo);
        if (espera > 0) QThread::msleep(static_cast<unsigned long>(qMin<qint64>(espera, 1000)));
        const QDateTime agora = segundoInteiro(ObtemDataHoraServidor());
        instante = agora > instante ? agora : proximo;
    }
    db.execute("INSERT INTO LOGEMPRESA (CodigoEmp, DataLog, Operacao, Original, Novo, CodigoMatricula) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {empresa, instante, AjustaLargura(operacao, 20), AjustaLargura(original, 30), AjustaLargura(novo, 30),
                sessao().UsuarioMatricula.leftJustified(15)});
}

} // namespace zeko::company
