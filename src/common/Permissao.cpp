#include "common/Permissao.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko {

ComAvisos<bool> FuncaoPermitida(const QString& funcao) {
    Sessao& s = sessao();
    if (!s.UsuarioPorFuncao) return true;
    try {
        // Keys keep their column widths; a longer value matches nothing rather than
        // being cut into another key.
        db::Recordset rs = banco().snapshot(
            "SELECT Funcao FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ? AND Funcao = ?",
            {s.EmpresaCodigo, s.UsuarioMatricula.toUpper().leftJustified(15), funcao.leftJustified(8)});
        return !rs.eof();
    } catch (const std::exception&) {
        Avisos a;
        a.falha({}, false, false);
        return {false, a};
    }
}

QStringList EmpresasPermitidas(const QString& atual, const QString& inicial, const QString& final,
                               const QString& matricula) {
    db::Recordset rs = banco().snapshot(
        "SELECT Permissao.CodigoEmp AS CODIGO FROM Permissao, GRLAMATR, Empresa "
        "WHERE Permissao.CodigoEmp <> ? AND Permissao.CodigoEmp >= ? AND Permissao.CodigoEmp <= ? "
        "AND Permissao.Matricula = ? AND Permissao.Matricula = GRLAMATR.AMATR_MATRICULA "
        "AND Permissao.CodigoEmp = Empresa.Codigo ORDER BY 1",
        {atual, inicial, final, matricula});
    QStringList empresas;
    for (; !rs.eof(); rs.moveNext()) empresas << rs["CODIGO"].toString();
    return empresas;
}

} // namespace zeko
