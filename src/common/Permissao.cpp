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
        const QStringList ids = MatriculasDasFuncoes(db, s.EmpresaCodigo, s.UsuarioMatricula);
        if (ids.isEmpty()) return false;
        for (const QString& id : ids) {
            // Keys keep their column widths; a longer value matches nothing rather than
            // being cut into another key.
            if (db.snapshot("SELECT Funcao FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ? AND Funcao = ?",
                            {s.EmpresaCodigo, id, funcao.leftJustified(8)})
                    .eof())
                return false;
        }
        return true;
    } catch (const std::exception&) {
        Avisos a;
        a.falha({}, false, false);
        return {false, a};
    }
}

QStringList MatriculasDasFuncoes(db::Database& db, const QString& empresa, const QString& matricula) {
    const MatriculaAchada m =
        ProcuraMatricula(db, "SELECT DISTINCT Matricula FROM AutorizaMatr WHERE CodigoEmp = ?", {empresa}, matricula);
    // The id as it stands, else upper-cased, else the one stored id equal but for
    // case; several such ids and none of those two: each of them must allow.
    return m.achada() ? QStringList{m.id} : m.iguais;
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
