#pragma once
// The change log of an application (`LogContrato`): which of the seven items
// an alteration changed, and the rows that record them.
#include <QDateTime>
#include <QList>
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

struct LinhaLogContrato {
    QString sequencia; // "01" to "07"
    QString operacao;
    QString original;
    QString novo;
};

// What the window held when the application was shown and what it saves.
// Dates are "DDMMYYYY" (empty: none); the close dates count only while the
// window shows the close-date field.
struct AlteracaoAplicacao {
    bool comEncerramento = true;
    QString encerramentoAntes, encerramento;
    QString tipoAntes, codigoAntes, tipo, codigo;
    QString statusAntes, status;
    QString inicioAntes, inicio;
};

// "DD / MM / YYYY"; an empty date gives the two separators alone.
QString DataLogContrato(const QString& ddmmyyyy);

// The rows of an alteration, in their order (the centre, "05", is logged by
// the unit row's alteration).
QList<LinhaLogContrato> LinhasLogAplicacao(const AlteracaoAplicacao& a);
LinhaLogContrato LinhaLogCentro(const QString& antes, const QString& depois);

// Appends one row (texts padded or cut to 30, as the log keeps them).
void GravaLogContrato(db::Database& db, const QString& empresa, const QString& contrato, const LinhaLogContrato& linha,
                      const QDateTime& quando, const QString& usuario);

} // namespace zeko::registers
