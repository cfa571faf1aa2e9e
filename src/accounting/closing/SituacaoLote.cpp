/*
 * Switches a batch in LOTECONTABIL between effectuated and open, one conditional UPDATE each way.
 * The state expected beforehand is part of the condition, so the count of changed rows tells
 * whether this call made the switch.
 */
#include "accounting/closing/SituacaoLote.h"

#include "accounting/common/ChaveLote.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

// The user's registration as the column keeps it.
QString Matricula() { return sessao().UsuarioMatricula.leftJustified(15, ' '); }

const QString Onde = QString("WHERE ") + ChaveLote;

} // namespace

bool MarcaLoteEfetivado(db::Database& db, const ContextoLote& l, const QDateTime& quando) {
    // The values follow the order of the question marks: the two of SET, then the three of the
    // batch's key, which arrive with %1.
    return db.execute(QString("UPDATE LOTECONTABIL SET PROCESSADO = 'S', MATREFE = ?, EFETIVADO = ? %1"
                              "AND PROCESSADO = 'N' ")
                          .arg(Onde),
                      {Matricula(), quando, l.empresa, l.plano, l.lote}) > 0;
}

bool MarcaLoteAberto(db::Database& db, const ContextoLote& l) {
    return db.execute(QString("UPDATE LOTECONTABIL SET PROCESSADO = 'N', MATREFE = ?, EFETIVADO = NULL %1"
                              "AND PROCESSADO = 'S' ")
                          .arg(Onde),
                      {Matricula(), l.empresa, l.plano, l.lote}) > 0;
}

} // namespace zeko::accounting
