#include "common/MatriculaGuardada.h"

#include "common/Consultas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko {
namespace {

QString chave(const QString& id) { return PreencheChave(id, 15); }

} // namespace

MatriculaAchada EscolheMatricula(const QString& texto, const QStringList& guardadas) {
    QStringList ids;
    for (const QString& g : guardadas) ids << chave(g);
    const QString comoEsta = chave(texto), maiuscula = chave(texto.toUpper());
    MatriculaAchada m;
    for (const QString& id : ids)
        if (id.toUpper() == maiuscula && !m.iguais.contains(id)) m.iguais << id;
    for (const QString& id : {comoEsta, maiuscula})
        if (ids.contains(id)) {
            m.id = id;
            return m;
        }
    if (m.iguais.size() == 1) m.id = m.iguais.first();
    return m;
}

MatriculaAchada ProcuraMatricula(db::Database& db, const QString& sqlIds, const db::Params& valores,
                                 const QString& texto) {
    QStringList guardadas;
    for (db::Recordset rs = db.snapshot(sqlIds, valores); !rs.eof(); rs.moveNext()) guardadas << rs.field(0).toString();
    return EscolheMatricula(texto, guardadas);
}

} // namespace zeko
