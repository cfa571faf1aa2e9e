#pragma once
// How a user id meets the rows that name it. Earlier builds and the suite's
// other modules kept ids in lower case; this one writes them upper case. So
// every table is searched the same way: the id as it stands, else
// upper-cased, else the one stored id equal to it but for case.
#include "platform/db/Fwd.h"

#include <QString>
#include <QStringList>

namespace zeko {

struct MatriculaAchada {
    QString id;         // the stored id, blank-padded to 15; empty when none or several
    QStringList iguais; // every stored id equal to the text but for case, blank-padded
    bool achada() const { return !id.isEmpty(); }
};

// Among the stored ids (compared blank-padded to 15), the one the text names.
// Letters are compared here, not by the database's UPPER, which leaves
// accented ones alone.
MatriculaAchada EscolheMatricula(const QString& texto, const QStringList& guardadas);

// The same among the ids a fixed one-column SELECT answers with its bound values.
MatriculaAchada ProcuraMatricula(db::Database& db, const QString& sqlIds, const db::Params& valores,
                                 const QString& texto);

} // namespace zeko
