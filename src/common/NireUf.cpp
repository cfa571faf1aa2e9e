/*
 * Finds the two-digit code of a company's state and tests whether an NIRE begins with it. An empty
 * code from the lookup means unknown, and the test then refuses nothing.
 */
#include "common/NireUf.h"

#include "platform/db/Database.h"

namespace zeko {

QString CodigoUfEmpresa(db::Database& banco, const QString& empresa) {
    // Left joins keep the company's row when its state or city is unregistered, so the other code
    // can still be used.
    db::Cursor c = banco.cursor("SELECT U.COD_UF_IBGE, M.COD_MUNIC_IBGE FROM EMPRESA E "
                                "LEFT JOIN GRLAUFED U ON U.UNIDADE_FEDERACAO = E.ESTADO "
                                "LEFT JOIN GRLAMUNI M ON M.UNIDADE_FEDERACAO = E.ESTADO AND M.MUNICIPIO = E.CIDADE "
                                "WHERE E.CODIGO = ?",
                                {empresa});
    if (!c.next()) return {};
    const auto digitos = [](const QString& t) {
        // "3550308" gives "35"; text without two leading digits gives empty, which leads on to the
        // city's code.
        return t.size() >= 2 && t.at(0).isDigit() && t.at(1).isDigit() ? t.left(2) : QString();
    };
    const QString uf = digitos(c.field(0).isNull() ? QString() : c.field(0).toString().trimmed());
    if (!uf.isEmpty()) return uf;
    return digitos(c.field(1).isNull() ? QString() : c.field(1).toString().trimmed());
}

bool NireForaDaUf(const QString& nire, const QString& codigoUf) {
    // A ten-digit "3512345678" becomes "03512345678" and fails for state "35"; a blank becomes all
    // zeros and passes.
    const QString n = nire.trimmed().rightJustified(11, '0');
    if (codigoUf.isEmpty() || n == QString(11, '0')) return false;
    return !n.startsWith(codigoUf);
}

QString TextoNireForaDaUf(const QString& codigoUf) {
    return QString::fromUtf8("NIRE inválido, deverá ter 11 dígitos e começar pelo código da UF da Empresa (%1). "
                             "Verifique e corrija.")
        .arg(codigoUf);
}

} // namespace zeko
