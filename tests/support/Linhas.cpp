/*
 * Runs a query and returns each row as one text with its fields joined by a bar, so a test can
 * compare a whole result with a list of strings.
 */
#include "support/Linhas.h"

#include "common/Textos.h"

namespace zeko::test {

QStringList Linhas(db::Database& db, const QString& sql, const db::Params& valores, Brancos brancos,
                   const QString& nulo) {
    QStringList linhas;
    for (db::Recordset rs = db.snapshot(sql, valores); !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const db::Value v = rs.field(i);
            // The text for null is trimmed like a value.
            QString t = v.isNull() ? nulo : v.toString();
            if (brancos == Brancos::SemFinais) t = SemBrancosFinais(t);
            else if (brancos == Brancos::SemBordas) t = t.trimmed();
            campos << t;
        }
        linhas << campos.join('|');
    }
    return linhas;
}

} // namespace zeko::test
