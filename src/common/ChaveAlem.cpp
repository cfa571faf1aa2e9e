#include "common/ChaveAlem.h"

namespace zeko {

CondicaoChave ChaveAlem(const QStringList& colunas, const QStringList& valores, bool anterior) {
    const QString op = anterior ? "<" : ">";
    CondicaoChave c;
    QStringList termos;
    for (int i = 0; i < colunas.size(); ++i) {
        QStringList partes;
        for (int j = 0; j < i; ++j) {
            partes << colunas[j] + " = ?";
            c.valores.push_back(valores.value(j));
        }
        partes << colunas[i] + " " + op + " ?";
        c.valores.push_back(valores.value(i));
        termos << "(" + partes.join(" AND ") + ")";
    }
    c.sql = "(" + termos.join(" OR ") + ")";
    return c;
}

} // namespace zeko
