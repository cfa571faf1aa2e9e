#include "common/Permissao.h"

#include "common/MatriculaGuardada.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko {

ComAvisos<bool> FuncaoPermitida(const QString& funcao) {
    Sessao& s = sessao();
    if (!s.UsuarioPorFuncao) return true;
    try {
        db::Database& db = banco();
        const MatriculasDoUsuario ids = DireitosDoUsuario(db, s.EmpresaCodigo, s.UsuarioMatricula);
        // Keys keep their column widths; a longer value matches nothing rather than
        // being cut into another key.
        db::Params p{s.EmpresaCodigo, funcao.leftJustified(8)};
        const QString sql =
            "SELECT Funcao FROM AutorizaMatr WHERE CodigoEmp = ? AND Funcao = ? AND " + ids.condicao("Matricula", p);
        return !db.snapshot(sql, p).eof();
    } catch (const std::exception&) {
        Avisos a;
        a.falha({}, false, false);
        return {false, a};
    }
}

MatriculasDoUsuario DireitosDoUsuario(db::Database& db, const QString& empresa, const QString& matricula) {
    return MatriculasDoUsuario(db, "SELECT DISTINCT Matricula FROM AutorizaMatr WHERE CodigoEmp = ?", {empresa},
                               matricula);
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
