#include "company/CopiaCentros.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::company {

QString UnidadePadrao(const QString& empresa) {
    db::Recordset rs = banco().snapshot("SELECT Codigo FROM Unidade WHERE CodigoEmp = ? ORDER BY Codigo", {empresa});
    return rs.eof() ? QString(8, ' ') : rs["Codigo"].toString();
}

QList<QPair<QString, long>> CopiaCentros(const QString& atual, const QString& inicial, const QString& final,
                                         const QString& matricula) {
    const QString origem = UnidadePadrao(atual);
    QList<QPair<QString, long>> feitas;
    for (const QString& empresa : EmpresasPermitidas(atual, inicial, final, matricula)) {
        const QString unidade = UnidadePadrao(empresa);
        if (unidade.trimmed().isEmpty()) continue;
        db::Transaction tr(banco());
        const long n = banco().execute(
            "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) "
            "SELECT ?, ?, CodigoCENTRO, Descricao FROM CENTRODECUSTO WHERE CodigoEmp = ? AND CodigoUnidade = ? "
            "AND NOT EXISTS (SELECT * FROM CENTRODECUSTO NOVODOC WHERE NOVODOC.CodigoEmp = ? "
            "AND NOVODOC.CodigoUnidade = ? AND NOVODOC.CodigoCENTRO = CENTRODECUSTO.CodigoCENTRO)",
            {empresa, unidade, atual, origem, empresa, unidade});
        tr.commit();
        feitas.append({empresa, n});
    }
    return feitas;
}

} // namespace zeko::company
